#pragma once
// MVCException: a framework error thrown to the caller that can handle it;
// report() tells the log and (where a user can see it) the user.

#include <QByteArray>
#include <QString>

#include <exception>

class MVCException : public std::exception
{
public:
    MVCException(const QString &message, const char *file = nullptr, int line = 0);
    MVCException(const MVCException &other) = default;
    MVCException &operator=(const MVCException &other) = default;
    ~MVCException() override;

    QString getMessage() const { return message; }
    QString getFile() const { return file; }
    int getLine() const { return line; }
    const char *what() const noexcept override;

    // Logs the error and shows it in a message box; returns the text shown.
    QString report() const;

private:
    QString message;
    QString file;
    int line = 0;
    QByteArray text;
};

#define MVC_THROW(message) throw MVCException((message), __FILE__, __LINE__)
