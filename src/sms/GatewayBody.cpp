/*
 * Builds the form bodies for the gateway: values are escaped, joined into fields and converted to
 * GBK as one text, which gives either bytes or a refusal.
 */
#include "sms/GatewayBody.h"

#include <iconv.h>

#include <cerrno>

namespace sms {

namespace {

// action and rest go in unescaped, so callers must escape the values inside rest. With an empty
// rest the body ends in "&" and CR LF.
GatewayBody bodyOf(const QString& action, const QString& account, const QString& password, const QString& rest) {
    return GatewayBody::gbk(QStringLiteral("action=") + action + QStringLiteral("&userid=\"\"&account=") +
                            GatewayBody::formValue(account) + QStringLiteral("&password=") +
                            GatewayBody::formValue(password) + QStringLiteral("&") + rest + QStringLiteral("\r\n"));
}

}  // namespace

QString GatewayBody::formValue(const QString& value) {
    QString v = value;
    // "%" has to go first: later, it would turn the "%26" made from "&" into "%2526".
    v.replace(QStringLiteral("%"), QStringLiteral("%25"));
    v.replace(QStringLiteral("&"), QStringLiteral("%26"));
    v.replace(QStringLiteral("="), QStringLiteral("%3D"));
    v.replace(QStringLiteral("+"), QStringLiteral("%2B"));
    // All breaks become LF before LF becomes CR LF; otherwise an existing CR LF would be doubled.
    v.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    v.replace(QChar(u'\r'), QChar(u'\n'));
    v.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return v;
}

GatewayBody GatewayBody::overage(const QString& account, const QString& password) {
    return bodyOf(QStringLiteral("overage"), account, password, {});
}

GatewayBody GatewayBody::send(const QString& account, const QString& password, const QString& numbers,
                              const QString& content) {
    return bodyOf(QStringLiteral("send"), account, password,
                  QStringLiteral("mobile=") + formValue(numbers) + QStringLiteral("&content=") + formValue(content) +
                      QStringLiteral("&"));
}

GatewayBody GatewayBody::gbk(const QString& text) {
    GatewayBody b;
    QByteArray in = text.toUtf8();
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        b.refusal = QStringLiteral("系统不支持GBK编码，短信无法发送！");
        return b;
    }
    // Ample room: ASCII stays one byte, and a Chinese character shrinks from three bytes to two.
    QByteArray out(in.size() * 2 + 16, '\0');
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Saved at once, because iconv_close may change errno.
    const int err = errno;
    iconv_close(cd);
    if (rc == static_cast<size_t>(-1)) {
        if (err == EILSEQ || err == EINVAL) {
            // Name the character the converter stopped at.
            const QString rest = QString::fromUtf8(src, static_cast<qsizetype>(srcLeft));
            // A character outside the basic plane takes two QChars; cutting after one would show
            // half of it.
            const qsizetype n = !rest.isEmpty() && rest.at(0).isHighSurrogate() ? 2 : 1;
            b.refusal = QStringLiteral("有不能发送的字符[") + rest.left(n) + QStringLiteral("]，请修改后再发送短信！");
        } else {
            b.refusal = QStringLiteral("短信内容无法转换为GBK编码，短信未发送！");
        }
        return b;
    }
    // Cuts the unused tail: "中a" is 4 bytes in, the buffer is 24, 21 stay free, so 3 remain.
    out.resize(out.size() - static_cast<qsizetype>(dstLeft));
    b.bytes = out;
    return b;
}

}  // namespace sms
