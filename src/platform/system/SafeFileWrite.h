#pragma once
// Writing a whole file so that a failure never costs the file that was there before: the bytes go to
// a temporary file beside the target, which replaces the target only once every byte is on disk.
// Errors carry the system's own reason ("No space left on device", "Permission denied", ...).
#include <QByteArray>
#include <QString>

// Writes `data` as `fileName`; false with the reason in *error when it cannot.
bool WriteFileSafely(const QString &fileName, const QByteArray &data, QString *error = nullptr);

// A unique name for a temporary file in the folder of `fileName` (not created).
QString TemporaryNameBeside(const QString &fileName);

// Moves the complete file `written` over `fileName` in one step; false with the reason in *error
// when it cannot (then `written` is removed and `fileName` is left as it was).
bool ReplaceFile(const QString &written, const QString &fileName, QString *error = nullptr);
