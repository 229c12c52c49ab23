#include "platform/system/SafeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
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

bool WriteFileSafely(const QString &fileName, const QByteArray &data, QString *error)
{
    // Unbuffered, so that each write reports what the system took: a buffered QSaveFile can lose a
    // failed flush and commit a cut file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        SetError(error, file.errorString());
        return false;
    }
    qsizetype done = 0;
    while (done < data.size()) {
        const qint64 n = file.write(data.constData() + done, data.size() - done);
        if (n <= 0) {
            SetError(error, file.errorString());
            file.cancelWriting();
            return false;
        }
        done += static_cast<qsizetype>(n);
    }
    if (!file.commit()) {
        SetError(error, file.errorString());
        return false;
    }
    return true;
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
