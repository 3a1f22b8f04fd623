#include <gtest/gtest.h>

#include "reports/PdfTextMap.h"

namespace {

TEST(PdfTextMap, GivesRadicalGlyphsTheirIdeographsInPlace) {
    // As Qt writes it: glyph 0x0001 is 禾 but mapped to KANGXI RADICAL GRAIN
    // (2F72), glyph 0x0004 to KANGXI RADICAL GOLD (2FA6); 2E80 has no ideograph.
    const QByteArray before =
        "%PDF-1.4\n<2F72> stays outside the map\n"
        "16 0 obj\n<< /Length 300 >>\nstream\nbegincmap\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
        "4 beginbfrange\n<0000> <0000> <0000>\n<0001> <0004> [<2F72> <6717> <2E80> <2FA6>]\n"
        "<2F72> <2F72> <2F54>\n<0005> <0006> <2F00>\nendbfrange\n"
        "1 beginbfchar\n<0007> <2F6C>\nendbfchar\nendcmap\nendstream\n";
    const QByteArray after =
        "%PDF-1.4\n<2F72> stays outside the map\n"
        "16 0 obj\n<< /Length 300 >>\nstream\nbegincmap\n"
        "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n"
        "4 beginbfrange\n<0000> <0000> <0000>\n<0001> <0004> [<79BE> <6717> <2E80> <91D1>]\n"
        "<2F72> <2F72> <6C34>\n<0005> <0006> <2F00>\nendbfrange\n"
        "1 beginbfchar\n<0007> <76EE>\nendbfchar\nendcmap\nendstream\n";
    const QByteArray fixed = reports::withIdeographs(before);
    EXPECT_EQ(fixed, after);
    EXPECT_EQ(fixed.size(), before.size());
}

// Simplified radicals and a few Extension A characters share the glyph of
// an everyday ideograph (长 门 车 黄 胶) without any compatibility form.
TEST(PdfTextMap, GivesSimplifiedRadicalsTheirIdeographs) {
    const struct {
        const char* code;
        const char* ideograph;
    } cases[] = {{"2ED3", "957F"}, {"2ED4", "95E8"}, {"2ECB", "8F66"}, {"2EE9", "9EC4"},
                 {"2EA0", "6C11"}, {"3B35", "80F6"}, {"2E80", "2E80"}, {"3400", "3400"}};
    for (const auto& c : cases) {
        auto cmap = [](const char* unicode) {
            return QByteArray("begincmap\n1 beginbfchar\n<0007> <").append(unicode).append(">\nendbfchar\nendcmap\n");
        };
        const QByteArray map = cmap(c.code);
        const QByteArray want = cmap(c.ideograph);
        EXPECT_EQ(reports::withIdeographs(map), want) << c.code;
    }
}

}  // namespace
