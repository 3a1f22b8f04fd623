// Shell rules: the INI file beside the executable.
#pragma once
#include <QString>

namespace shell {

// The per-installation INI file beside the executable, section "qovex".
// Reading never creates the file; a missing file or key gives the default.
class IniFile {
public:
    explicit IniFile(const QString& path) : path_(path) {}
    QString input() const;  // "Input", default empty
    QString sign() const;   // "sign", default "禾朗软件"
    QString url() const;    // "url", default the gateway's send endpoint
    // A key of the section "database" (the engine and the server's address),
    // trimmed; empty when missing.
    QString database(const QString& key) const;
    void setInput(const QString& v) const;  // trimmed
    void setSign(const QString& v) const;   // trimmed

    static inline const QString kDefaultSign = QStringLiteral("禾朗软件");
    static inline const QString kDefaultUrl = QStringLiteral("http://sms.helang.cn/smsgbk.aspx");

private:
    QString read(const QString& key, const QString& fallback) const;
    void write(const QString& key, const QString& value) const;
    QString path_;
};

}  // namespace shell
