/*
 * Keeps string settings in an INI file, opening a new QSettings for each call so that the object
 * itself holds only the path. The named getters and setters go through read and write, which put
 * the section in front of the key; database reads its own section.
 */
#include "shell/IniFile.h"

#include <QFileInfo>
#include <QSettings>

#include "data/OwnerOnly.h"

namespace shell {

QString IniFile::read(const QString& key, const QString& fallback) const {
    if (!QFileInfo::exists(path_)) return fallback;
    QSettings s(path_, QSettings::IniFormat);
    // The fallback stands in only for a missing key: a stored empty value comes back empty, so
    // setSign with blanks leaves an empty sign, not kDefaultSign.
    return s.value(QStringLiteral("qovex/") + key, fallback).toString();
}

void IniFile::write(const QString& key, const QString& value) const {
    QSettings s(path_, QSettings::IniFormat);
    s.setValue(QStringLiteral("qovex/") + key, value.trimmed());
    s.sync();  // an unwritable file fails silently, as the setting is only a preference
    // Comes after sync, because setValue alone changes only the values in memory.
    data::ownerOnly(path_);
}

QString IniFile::database(const QString& key) const {
    if (!QFileInfo::exists(path_)) return {};
    QSettings s(path_, QSettings::IniFormat);
    return s.value(QStringLiteral("database/") + key).toString().trimmed();
}

QString IniFile::input() const { return read(QStringLiteral("Input"), QString()); }
QString IniFile::sign() const { return read(QStringLiteral("sign"), kDefaultSign); }
QString IniFile::url() const { return read(QStringLiteral("url"), kDefaultUrl); }
void IniFile::setInput(const QString& v) const { write(QStringLiteral("Input"), v); }
void IniFile::setSign(const QString& v) const { write(QStringLiteral("sign"), v); }

}  // namespace shell
