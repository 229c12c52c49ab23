#include "platform/system/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
void SetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}
} // namespace

TSafeFileWriter::TSafeFileWriter(const QString &fileName) : mFile(fileName) {}

bool TSafeFileWriter::Open(QString *error)
{
    // Unbuffered, so that each write reports what the system took: a buffered QSaveFile can lose a
    // failed flush and commit a cut file.
    if (!mFile.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        SetError(error, mFile.errorString());
        return false;
    }
    return true;
}

bool TSafeFileWriter::Write(const char *data, qsizetype size, QString *error)
{
    qsizetype done = 0;
    while (done < size) {
        const qint64 n = mFile.write(data + done, size - done);
        if (n <= 0) {
            // A write that takes nothing without a reason of the system's: the disk is full.
            SetError(error, n == 0 && mFile.error() == QFileDevice::NoError
                                ? QStringLiteral("The disk took %1 of %2 bytes (it may be full).").arg(done).arg(size)
                                : mFile.errorString());
            mFile.cancelWriting();
            return false;
        }
        done += static_cast<qsizetype>(n);
    }
    return true;
}

bool TSafeFileWriter::Commit(QString *error)
{
    if (!mFile.commit()) {
        SetError(error, mFile.errorString());
        return false;
    }
    return true;
}

void TSafeFileWriter::Cancel()
{
    mFile.cancelWriting();
}

bool WriteFileSafely(const QString &fileName, const QByteArray &data, QString *error)
{
    TSafeFileWriter file(fileName);
    return file.Open(error) && file.Write(data, error) && file.Commit(error);
}

QString TemporaryNameBeside(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
           QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

bool ReplaceFile(const QString &written, const QString &fileName, QString *error)
{
    // rename() replaces the target in one step: readers see the old file or the new one, never a part.
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(fileName).constData()) != 0) {
        SetError(error, QString::fromLocal8Bit(std::strerror(errno)));
        QFile::remove(written);
        return false;
    }
    return true;
}
