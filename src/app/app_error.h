#pragma once

#include <QString>

#include <stdexcept>

namespace Velto {

// The error raised by the few common functions documented to raise (starting a program,
// special folders). It carries the user-visible message.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message) : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

} // namespace Velto
