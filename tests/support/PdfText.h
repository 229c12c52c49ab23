#pragma once
// Reading written PDF files back with poppler's tools: the page count (pdfinfo), the text of a page or
// of the whole file (pdftotext) and a page as a picture (pdftoppm).
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

namespace pdftext {
inline QString Run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString Info(const QString &file)
{
    return Run(QStringLiteral("pdfinfo"), {file});
}

// The value of one "Key: value" line of pdfinfo.
inline QString InfoValue(const QString &file, const QString &key)
{
    const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QRegularExpression::escape(key)),
                                QRegularExpression::MultilineOption);
    return re.match(Info(file)).captured(1).trimmed();
}

inline int PageCount(const QString &file)
{
    const QString v = InfoValue(file, QStringLiteral("Pages"));
    return v.isEmpty() ? -1 : v.toInt();
}

// The text of pages first..last (from 1; 0 for all), in reading order.
inline QString Text(const QString &file, int first = 0, int last = 0)
{
    QStringList args;
    if (first > 0)
        args << QStringLiteral("-f") << QString::number(first) << QStringLiteral("-l")
             << QString::number(last > 0 ? last : first);
    args << QStringLiteral("-layout") << file << QStringLiteral("-");
    // Fonts may join letters into ligatures; the texts compared are written with plain letters.
    QString text = Run(QStringLiteral("pdftotext"), args);
    text.replace(QChar(0xFB00), QStringLiteral("ff")).replace(QChar(0xFB01), QStringLiteral("fi"));
    text.replace(QChar(0xFB02), QStringLiteral("fl"));
    return text;
}

// One page as a picture at dpi.
inline QImage Page(const QString &file, int page, int dpi = 50)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    Run(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-png"), QStringLiteral("-singlefile"), file, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}
} // namespace pdftext
