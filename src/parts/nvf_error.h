#pragma once

#include <QString>

#include <exception>

namespace Velto {

// Raised by the part-file writer (input/output errors, a record that cannot be written) and by the
// legacy reader (a value that does not convert). Callers inside this library catch it and turn it
// into their documented result; it carries the message shown to the user.
class NvfError : public std::exception
{
public:
    explicit NvfError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace Velto
