#pragma once
// Writing a whole file so that a failure never costs the file that was there before: the bytes go to
// a temporary file beside the target, which replaces the target only once every byte is on disk.
// Errors carry the system's own reason ("No space left on device", "Permission denied", ...).
#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file written in pieces under a temporary name beside the target, which replaces the target on
// Commit. Destroyed without a Commit (or after a failed write) it removes the temporary file and the
// target stays as it was.
class TSafeFileWriter
{
  public:
    explicit TSafeFileWriter(const QString &fileName);
    TSafeFileWriter(const TSafeFileWriter &) = delete;
    TSafeFileWriter &operator=(const TSafeFileWriter &) = delete;
    // False with the reason in *error when the temporary file cannot be created.
    bool Open(QString *error = nullptr);
    // Writes all of `size` bytes; false with the reason in *error when the system takes less.
    bool Write(const char *data, qsizetype size, QString *error = nullptr);
    bool Write(const QByteArray &data, QString *error = nullptr) { return Write(data.constData(), data.size(), error); }
    // Replaces the target with what was written; false with the reason in *error when it cannot.
    bool Commit(QString *error = nullptr);
    // Drops what was written: the target stays as it was.
    void Cancel();
    bool IsOpen() const { return mFile.isOpen(); }

  private:
    QSaveFile mFile;
};

// Writes `data` as `fileName`; false with the reason in *error when it cannot.
bool WriteFileSafely(const QString &fileName, const QByteArray &data, QString *error = nullptr);

// A unique name for a temporary file in the folder of `fileName` (not created).
QString TemporaryNameBeside(const QString &fileName);

// Moves the complete file `written` over `fileName` in one step; false with the reason in *error
// when it cannot (then `written` is removed and `fileName` is left as it was).
bool ReplaceFile(const QString &written, const QString &fileName, QString *error = nullptr);
