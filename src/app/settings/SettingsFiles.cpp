// The files of the settings folder at start and at close: each file is read on its own, so that one
// that cannot be read leaves the others in force, and a file that cannot be written is reported.
#include "app/form/HandlerGuards.h"
#include "app/form/uMain.h"
#include "app/settings/Logos.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QSaveFile>

namespace {
const QString kCompanyLogoFile = QStringLiteral("Company-Logo.png");
const QString kReportLogoFile = QStringLiteral("Report-Logo.png");
const QString kSettingsFile = QStringLiteral("settings.ini");
const QString kRecentDocumentsFile = QStringLiteral("recentdocuments.ini");

void ShowPicture(QLabel *control, const QImage &image)
{
    control->setPixmap(QPixmap::fromImage(
        image.scaled(control->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Writes the picture as PNG through a temporary file: the previous file stays until the new one is
// complete. Empty on success, else the reason.
QString SavePng(const QImage &Image, const QString &FileName)
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, "png");
    if (!writer.write(Image)) {
        file.cancelWriting();
        return writer.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return QString();
}
} // namespace

bool TQelMainForm::RunStartStep(const QString &File, const std::function<void()> &Step)
{
    try {
        Step();
        return true;
    } catch (const std::exception &e) {
        FStartNotes << QStringLiteral("\"%1\" could not be read: %2")
                           .arg(QDir::toNativeSeparators(File), qel::guards::ErrorText(e));
        return false;
    }
}

void TQelMainForm::LoadOrWriteLogos(const QString &Folder)
{
    struct
    {
        QString file;
        QLabel *control;
        int item;
        QImage (*builtIn)();
    } const logos[] = {{kCompanyLogoFile, cxImageCompanyLogo, 0, &BuiltInCompanyLogo},
                       {kReportLogoFile, cxImage2, 1, &BuiltInReportLogo}};
    for (const auto &l : logos) {
        TPicture &picture = cxImageCollection1->Items[l.item];
        picture = TPicture{l.builtIn(), "png"};
        const QString path = Folder + l.file;
        if (QFileInfo::exists(path)) {
            // The picture is decoded by its content: files of earlier versions may hold a JPEG or BMP
            // picture under the .png name. One that cannot be decoded leaves the built-in logo.
            QImageReader reader(path);
            reader.setDecideFormatFromContent(true);
            const QImage image = reader.read();
            if (image.isNull())
                FStartNotes << QStringLiteral("The picture \"%1\" cannot be read (%2); the built-in logo is "
                                              "used instead.")
                                   .arg(QDir::toNativeSeparators(path), reader.errorString());
            else
                picture = TPicture{image, "png"};
        } else {
            const QString problem = SavePng(picture.Image, path);
            if (!problem.isEmpty())
                FStartNotes << QStringLiteral("The picture \"%1\" cannot be written: %2")
                                   .arg(QDir::toNativeSeparators(path), problem);
        }
        ShowPicture(l.control, picture.Image);
    }
}

void TQelMainForm::SaveSettingsFiles(const QString &Folder)
{
    QStringList failed;
    // The logos are stored as PNG whatever format the chosen picture had, so that the next start
    // reads them under their .png names.
    const std::pair<QString, int> logos[] = {{kCompanyLogoFile, 0}, {kReportLogoFile, 1}};
    for (const auto &[file, item] : logos) {
        const QString problem = SavePng(cxImageCollection1->Items[item].Image, Folder + file);
        if (!problem.isEmpty())
            failed << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(Folder + file), problem);
    }
    const std::pair<QString, QString> inis[] = {
        {kSettingsFile, WriteSettingsFile(Folder + kSettingsFile)},
        {kRecentDocumentsFile, WriteRecentDocuments(Folder + kRecentDocumentsFile)}};
    for (const auto &[file, problem] : inis)
        if (!problem.isEmpty())
            failed << QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(Folder + file), problem);
    if (failed.isEmpty())
        return;
    Dialogs().MessageBox(this,
                         QStringLiteral("Your settings could not be saved. These files could not be written:"
                                        "\r\n\r\n") +
                             failed.join(QStringLiteral("\r\n")),
                         QStringLiteral("Error"), TMsgIcon::Error, mbOK);
}
