#pragma once
#include <QString>
#include <ostream>

// GoogleTest prints Qt strings (and lists of them) as text in failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
