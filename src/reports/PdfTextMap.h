// Report rules: the text map of the PDFs the reports write.
#pragma once
#include <QByteArray>

namespace reports {

// Qt's PDF writer tells readers which character each glyph stands for by the
// first code point of the font that uses the glyph. Noto CJK draws the Kangxi
// radicals with the glyphs of the ideographs, so text copied or searched in
// our PDFs would read "⽲朗" for "禾朗". This rewrites such entries of the
// (uncompressed) text maps to the ideographs, in place and at the same
// length, so the file's offsets stay valid.
QByteArray withIdeographs(QByteArray pdf);

}  // namespace reports
