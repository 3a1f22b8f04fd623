/*
 * Runs a command's body and turns what it throws into a message box and a false result, with the
 * text built from the most specific exception type it knows.
 */
#include "common/Command.h"

#include "common/Messages.h"
#include "common/Refusal.h"
#include "data/DbError.h"
#include "data/Money.h"

namespace common {

namespace {

QString failed(const QString& cause, const QString& detail = {}) {
    QString text = QStringLiteral("本次操作未能完成：") + cause + QStringLiteral("。没有更改任何数据。");
    // The detail is left out when it would only repeat the cause.
    if (!detail.isEmpty() && detail != cause) text += QStringLiteral("\n详细信息：") + detail;
    return text;
}

}  // namespace

QString failureText(const std::exception& e) {
    if (const auto* db = dynamic_cast<const data::DbError*>(&e)) return failed(db->cause(), db->text());
    if (const auto* range = dynamic_cast<const data::Money::OutOfRange*>(&e)) return failed(range->text());
    return failed(QString::fromUtf8(e.what()));
}

bool runCommand(const std::function<void()>& body) {
    // Refused is itself a std::exception, so its handler must come first or its icon would be
    // lost.
    try {
        body();
        return true;
    } catch (const Refused& r) {
        show(r.refusal());
    } catch (const std::exception& e) {
        messages().show(kCaption, failureText(e), MsgIcon::Error, false);
    }
    return false;
}

}  // namespace common
