#pragma once
// Types shared by the client-table engine: field types and the errors it raises.
#include <QString>
#include <stdexcept>

enum class TFieldType {
    ftInteger,  // 32-bit integer
    ftSingle,   // single-precision float
    ftDateTime, // days since 1899-12-30 with the time as fraction, kept to whole milliseconds
    ftString,   // text
    ftBlob      // binary data
};

// An error of a table operation (unknown field, closed table, missing required value, ...).
class EDatabaseError : public std::runtime_error
{
  public:
    explicit EDatabaseError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

// A filter text that is not a valid filter over the table's fields.
class EFilterError : public EDatabaseError
{
  public:
    using EDatabaseError::EDatabaseError;
};
