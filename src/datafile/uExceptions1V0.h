// The program's exception types: a small base class carrying a message, the stream errors raised by
// the mission file stream, and EQel, the program's own error with an integer code.
#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of every exception the program raises itself; carries a message text.
class Exception : public std::exception
{
  public:
    explicit Exception(const QString &Msg = QString());
    const QString &Message() const { return FMessage; }
    const char *what() const noexcept override { return FWhat.constData(); }

  private:
    QString FMessage;
    QByteArray FWhat;
};

// Stream errors: a read or write that cannot be done whole, a file that cannot be opened or created.
class EStreamError : public Exception
{
  public:
    using Exception::Exception;
};
class EReadError : public EStreamError
{
  public:
    using EStreamError::EStreamError;
};
class EWriteError : public EStreamError
{
  public:
    using EStreamError::EStreamError;
};
class EFOpenError : public EStreamError
{
  public:
    using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError
{
  public:
    using EStreamError::EStreamError;
};

// The program's error: iException is the code (1000: the file cannot be opened or its signature
// block cannot be read; 3: the read was stopped).
class EQel : public Exception
{
  public:
    explicit EQel(int AException);
    EQel(int AException, const QString &sMsg);
    EQel(int AException, int iInfo);

    int iException = 0;
};

// Message of the exception that ended the last failed read; empty until a read fails.
extern QString gLastReadError;
