/*
 * Turns a click on the navigation picture into an action: navigationRow finds the row under the
 * point, then navigationStep maps section and row to a page, a special command or nothing,
 * together with the picture to show. The functions are pure and share no state.
 */
#include "shell/Navigation.h"

namespace shell {

NavPicture navPicture(int section, int row) {
    switch (section) {
    case 2: return row == 2 ? NavPicture::S2R2 : NavPicture::S2R1;
    case 3: return row == 2 ? NavPicture::S3R2 : NavPicture::S3R1;
    case 4:
        switch (row) {
        case 2: return NavPicture::S4R2;
        case 3: return NavPicture::S4R3;
        case 4: return NavPicture::S4R4;
        case 5: return NavPicture::S4R5;
        default: return NavPicture::S4R1;
        }
    default: return row == 2 ? NavPicture::S1R2 : NavPicture::S1R1;
    }
}

int navigationRow(int x, int y) {
    if (x < 10 || x > 176) return 0;
    // Rows are 44 pixels high, one every 80 pixels from y = 51.
    for (int row = 1; row <= 5; ++row) {
        // Row 2 starts at 51 + 80 = 131 and covers y 131 to 174; y 175 to 210 is a gap and gives
        // 0.
        const int top = 51 + (row - 1) * 80;
        if (y >= top && y <= top + 43) return row;
    }
    return 0;
}

NavStep navigationStep(int section, int row) {
    using K = NavStep::Kind;
    if (row < 1 || row > 5 || section < 1 || section > 4) return {};
    if (row == 1) {
        // The range check above keeps section - 1 inside this array. Page 2 is missing here
        // because row 2 of section 2 shows it.
        static const int firstPage[] = {0, 1, 3, 4};
        return {K::Page, firstPage[section - 1], navPicture(section, 1)};
    }
    if (section == 4) {
        // Rows 2 to 5 of the settings section: goods, reminder settings, points, employees.
        return {K::Page, 3 + row, navPicture(4, row)};
    }
    if (row != 2) return {};
    switch (section) {
    case 1: return {K::MemberStatistics, -1, NavPicture::S1R2};
    case 2: return {K::MemberTree, 2, NavPicture::S2R2};
    default: return {K::ExpiryReminders, -1, NavPicture::S3R2};
    }
}

}  // namespace shell
