// The two logo pictures of the printouts: the company logo ("[Image=0]" of the page headers) and the
// report cover logo, loaded by a double click on their editors in the backstage's options.
#include "app/form/uMain.h"
#include "platform/dialogs/TDialogService.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <stdexcept>

namespace {
// Runs a handler on double clicks of the watched widget.
class TDoubleClickFilter : public QObject
{
  public:
    TDoubleClickFilter(QObject *parent, std::function<void()> handler) : QObject(parent), FHandler(handler) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            FHandler();
            // True keeps the double click from the label; the false below lets every other event
            // through to it.
            return true;
        }
        return false;
    }

  private:
    std::function<void()> FHandler;
};
} // namespace

void TQelMainForm::ConnectLogoHandlers()
{
    // Each filter is a child of its label and is deleted with it. Run this once, as a second call
    // would install a second filter on each label.
    cxImageCompanyLogo->installEventFilter(new TDoubleClickFilter(
        cxImageCompanyLogo, [this] { RunPrintingHandler([this] { cxImageCompanyLogoDblClick(); }); }));
    cxImage2->installEventFilter(
        new TDoubleClickFilter(cxImage2, [this] { RunPrintingHandler([this] { cxImage2DblClick(); }); }));
}

void TQelMainForm::cxImageCompanyLogoDblClick()
{
    // The collection is updated only after a new picture was stored; a cancelled dialog leaves it
    // alone.
    if (LoadLogoPicture(cxImageCompanyLogo, QStringLiteral("Load Company Logo")))
        cxImageCompanyLogoPropertiesChange();
}

void TQelMainForm::cxImage2DblClick()
{
    if (LoadLogoPicture(cxImage2, QStringLiteral("Load Report Cover Logo")))
        cxImage2PropertiesChange();
}

// Asks for a picture file, stores the decoded image under its editor and shows a reduced preview.
// Returns false if the dialog is cancelled and throws std::runtime_error if the file cannot be
// decoded. Both exits come before anything is stored, so the previous picture and preview remain.
bool TQelMainForm::LoadLogoPicture(QLabel *Editor, const QString &Title)
{
    TOpenFileRequest request;
    request.Title = Title;
    request.InitialDir = QDir::currentPath();
    request.Filters = {{QStringLiteral("PNG"), QStringLiteral("*.png")},
                       {QStringLiteral("JPG"), QStringLiteral("*.jpg")},
                       {QStringLiteral("JPEG"), QStringLiteral("*.jpeg")},
                       {QStringLiteral("BMP"), QStringLiteral("*.bmp")}};
    const TOpenFileAnswer answer = Dialogs().OpenFile(this, request);
    if (!answer.Accepted)
        return false;
    // The decoder follows the file's extension.
    const QByteArray format = QFileInfo(answer.FileName).suffix().toLower().toLatin1();
    QImageReader reader(answer.FileName, format);
    const QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(QStringLiteral("The picture \"%1\" cannot be loaded: %2")
                                     .arg(answer.FileName, reader.errorString())
                                     .toStdString());
    // The full-size image is kept for the printouts; only the preview below is scaled.
    FLogoPictures[Editor] = TPicture{image, format};
    // The preview fits a box 8 pixels smaller than the editor each way: in a 200 x 100 editor the
    // box is 192 x 92, and a 400 x 400 picture becomes 92 x 92.
    Editor->setPixmap(QPixmap::fromImage(
        image.scaled(Editor->size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return true;
}

void TQelMainForm::cxImageCompanyLogoPropertiesChange()
{
    // Without this test, looking up a missing editor with [] would insert an empty picture and
    // copy it over the one in the collection.
    if (FLogoPictures.contains(cxImageCompanyLogo))
        cxImageCollection1->Items[0] = FLogoPictures[cxImageCompanyLogo];
}

void TQelMainForm::cxImage2PropertiesChange()
{
    // Slot 1 holds the cover logo and slot 0 the company logo, so loading one never replaces the
    // other.
    if (FLogoPictures.contains(cxImage2))
        cxImageCollection1->Items[1] = FLogoPictures[cxImage2];
}
