/*
 * Builds the controls of the options, Open, help, about and user-manual pages in one pass and
 * keeps pointers to them in the struct. SetupSettings takes the pages from Places, fills them from
 * top to bottom and ends with the web address on the ribbon. It connects no signals and reads no
 * settings: it sets only starting values, so stored values and click handlers have to be applied
 * after it has run. The small helpers above it supply layouts, drawn pictures and link-like
 * labels. Each widget gets a parent, which owns and deletes it; the struct's pointers do not own
 * anything.
 */
#include "app/settings/SettingsUi.h"
#include "app/form/ComponentNames.h"

#include "app/settings/uFrmUserManualIcon.h"
#include "platform/backstage/TBackstageGallery.h"
#include "platform/backstage/TFlowLayout.h"
#include "platform/editors/THyperLinkEdit.h"
#include "platform/ribbon/TRibbon.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTextBrowser>
#include <QVBoxLayout>

const QString kMakerWebAddress = QStringLiteral("https://www.braxolite.example");

// The combo is filled in this order, so moving or inserting an entry changes which format an index
// selects. Index 0, "yy-mm-dd", is the choice until another one is set.
const QStringList kSettingsDateFormats = {
    QStringLiteral("yy-mm-dd"),   QStringLiteral("yyyy-mm-dd"), QStringLiteral("mm-dd-yy"),
    QStringLiteral("mm-dd-yyyy"), QStringLiteral("dd-mm-yy"),   QStringLiteral("dd-mm-yyyy"),
    QStringLiteral("yy.mm.dd"),   QStringLiteral("yyyy.mm.dd"), QStringLiteral("mm.dd.yy"),
    QStringLiteral("mm.dd.yyyy"), QStringLiteral("dd.mm.yy"),   QStringLiteral("dd.mm.yyyy")};

namespace {
// Returns the page's own box layout when it has one, otherwise gives it a new vertical one. A
// widget can hold only one layout and Qt refuses a second, so a page passed here must have a box
// layout or none at all.
QBoxLayout *ColumnOf(QWidget *w)
{
    if (auto *l = qobject_cast<QBoxLayout *>(w->layout()))
        return l;
    return new QVBoxLayout(w);
}

// Draws the entry's 32 by 32 picture in code, so no image resource has to be loaded. The
// transparent fill comes first because a new pixmap starts with undefined content.
QIcon EntryPicture(bool folder)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    if (folder) {
        p.setBrush(QColor(240, 200, 90));
        p.drawRect(QRectF(3, 9, 26, 19));
        p.drawRect(QRectF(3, 6, 11, 4));
    } else {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 3, 18, 26));
        p.setPen(QPen(QColor(43, 87, 154), 2));
        // Four lines of text, at y = 10, 14, 18 and 22, all inside the sheet that spans y = 3 to
        // 29.
        for (int y = 10; y <= 22; y += 4)
            p.drawLine(11, y, 21, y);
    }
    return QIcon(pm);
}

// The picture list of the backstage entries: 4 a document, 5 a folder.
QList<QIcon> EntryImages()
{
    // Six slots are made so that indexes 4 and 5 exist; slots 0 to 3 stay null icons. Entries
    // refer to their picture by index, so the positions must not move.
    QList<QIcon> images(6);
    images[4] = EntryPicture(false);
    images[5] = EntryPicture(true);
    return images;
}

// A plain label that only looks like a link. QLabel has no clicked signal and the text holds no
// anchor, so whoever needs the click must catch the mouse event on the label.
QLabel *LinkLabel(QWidget *parent, const char *name, const QString &text)
{
    QLabel *l = Named(new QLabel(text, parent), QLatin1String(name));
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(QStringLiteral("color: #2b579a; text-decoration: underline;"));
    l->setWordWrap(true);
    return l;
}
} // namespace

// Meant to run once for a form: a second call would add another set of controls to the pages and
// point the members at the new set. The pages and the ribbon are used without a null check, so
// they must exist before the call.
void TMainSettingsUi::SetupSettings(QMainWindow *form, const Places &places)
{
    // ---- Options: date format, company name, general switches.
    auto *general = Named(new QGroupBox(QStringLiteral("Settings"), places.optionsPage),
                          QStringLiteral("grpSettingsGeneral"));
    auto *gl = new QFormLayout(general);
    cmbSettingsDateTimeFormat = Named(new QComboBox(general), QStringLiteral("cmbSettingsDateTimeFormat"));
    cmbSettingsDateTimeFormat->addItems(kSettingsDateFormats);
    cmbSettingsDateTimeFormat->setCurrentIndex(0);
    gl->addRow(QStringLiteral("Date format:"), cmbSettingsDateTimeFormat);
    cxTextEditCompanyName =
        Named(new QLineEdit(QStringLiteral("Braxolite"), general), QStringLiteral("cxTextEditCompanyName"));
    gl->addRow(QStringLiteral("Company name:"), cxTextEditCompanyName);
    chboxStatisticsCollection =
        Named(new QCheckBox(QStringLiteral("Allow collection of anonymous statistics"), general),
              QStringLiteral("chboxStatisticsCollection"));
    gl->addRow(chboxStatisticsCollection);
    cxComboSettingsCardsDisplayMode =
        Named(new QComboBox(general), QStringLiteral("cxComboSettingsCardsDisplayMode"));
    cxComboSettingsCardsDisplayMode->addItems(
        {QStringLiteral("Carousel (Best Look)"), QStringLiteral("Simple (Best Performace)")});
    cxComboSettingsCardsDisplayMode->setCurrentIndex(0);
    gl->addRow(QStringLiteral("Report Cards Display Mode"), cxComboSettingsCardsDisplayMode);
    // Inserted at the top, since the page's layout ends in a stretch and a box added after that
    // would be pushed to the bottom.
    ColumnOf(places.optionsPage)->insertWidget(0, general);

    actSummaryAboveAlarm =
        Named(new QAction(QStringLiteral("Only Above Alarm"), form), QStringLiteral("actSummaryAboveAlarm"));
    actSummaryEnableDisable = Named(new QAction(QStringLiteral(" Enable Disable"), form),
                                    QStringLiteral("actSummaryEnableDisable"));

    // ---- Backstage "Files": the "Open" page.
    auto *filesColumn = new QVBoxLayout(places.filesPage);
    auto *openTitle = Named(new QLabel(QStringLiteral("Open"), places.filesPage), QStringLiteral("lblFilesPageTitle"));
    QFont titleFont = openTitle->font();
    // Scales the title with the page's font: 9 points become 16.2.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    openTitle->setFont(titleFont);
    filesColumn->addWidget(openTitle);
    auto *files = new QHBoxLayout;
    // The stretch of 1 gives the row all the height that the title leaves.
    filesColumn->addLayout(files, 1);
    bvgcLocations = new TBackstageGallery(QStringLiteral("bvgcLocations"), places.filesPage);
    bvgcLocations->setSelectionMode(QAbstractItemView::SingleSelection);
    bvgcLocations->setFixedWidth(220);
    bvgcLocationsRecentFiles =
        bvgcLocations->AddItem(QString(), QStringLiteral("Recent Files"), QString(), -1, false);
    bvgcLocationsComputer =
        bvgcLocations->AddItem(QString(), QStringLiteral("Computer"), QString(), -1, false);
    for (QListWidgetItem *i : {bvgcLocationsRecentFiles, bvgcLocationsComputer}) {
        // These flags leave out the user-checkable one, and the empty check state below removes
        // the check mark itself. Both are needed: the flag stops a change by click, the empty
        // value stops the drawing.
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        i->setData(Qt::CheckStateRole, QVariant()); // no pin on a location
    }
    files->addWidget(bvgcLocations);
    const QList<QIcon> images = EntryImages();
    // Both kinds of entry use the same picture list, so every gallery made here can show documents
    // and folders. The captures are by reference, which holds because the lambda is used only
    // inside this function.
    auto gallery = [&](QWidget *parent, const char *name) {
        auto *g = new TBackstageGallery(QLatin1String(name), parent);
        g->SetImages(images);
        return g;
    };
    gbRecentDocumentsPane = Named(new QGroupBox(QStringLiteral("Recent Documents"), places.filesPage),
                                  QStringLiteral("gbRecentDocumentsPane"));
    auto *dl = new QVBoxLayout(gbRecentDocumentsPane);
    bvgcRecentDocuments = gallery(gbRecentDocumentsPane, "bvgcRecentDocuments");
    dl->addWidget(bvgcRecentDocuments);
    gbRecentPathsPane = Named(new QGroupBox(QStringLiteral("Computer"), places.filesPage),
                              QStringLiteral("gbRecentPathsPane"));
    auto *pl = new QVBoxLayout(gbRecentPathsPane);
    pl->addWidget(new QLabel(QStringLiteral("Current Folder"), gbRecentPathsPane));
    bvgcCurrentFolder = gallery(gbRecentPathsPane, "bvgcCurrentFolder");
    // Kept low for the current folder, so that the recent folders below take the remaining height
    // through their stretch.
    bvgcCurrentFolder->setMaximumHeight(60);
    pl->addWidget(bvgcCurrentFolder);
    btnBrowsePath =
        Named(new QPushButton(QStringLiteral("Browse"), gbRecentPathsPane), QStringLiteral("btnBrowsePath"));
    pl->addWidget(btnBrowsePath, 0, Qt::AlignLeft);
    pl->addWidget(new QLabel(QStringLiteral("Recent Folders"), gbRecentPathsPane));
    bvgcRecentPaths = gallery(gbRecentPathsPane, "bvgcRecentPaths");
    pl->addWidget(bvgcRecentPaths, 1);
    files->addWidget(gbRecentDocumentsPane, 1);
    files->addWidget(gbRecentPathsPane, 1);
    // Both panes take the same stretch beside the locations and start hidden. Nothing here selects
    // a location, so the area stays empty until code outside this function shows a pane.
    gbRecentDocumentsPane->setVisible(false);
    gbRecentPathsPane->setVisible(false);

    // ---- Backstage "Help", "About Quiverdeck" and "User manuals".
    auto *help = ColumnOf(places.helpPage);
    auto *videos = new QHBoxLayout;
    Image12 = Named(new QLabel(places.helpPage), QStringLiteral("Image12"));
    Image12->setPixmap(EntryPicture(false).pixmap(48, 48));
    Image12->setCursor(Qt::PointingHandCursor);
    videos->addWidget(Image12);
    cxLabel2 = LinkLabel(places.helpPage, "cxLabel2", QStringLiteral("Watch on YouTube!"));
    videos->addWidget(cxLabel2, 1);
    help->addLayout(videos);
    cxLabel1 =
        LinkLabel(places.helpPage, "cxLabel1",
                  QStringLiteral("If you have no access to YouTube, you may download the videos here."));
    help->addWidget(cxLabel1);
    help->addStretch(1);

    cxRichEdit1 = Named(new QTextBrowser(places.aboutPage), QStringLiteral("cxRichEdit1"));
    // With link opening off, a click leaves the text in place and only emits anchorClicked.
    // Otherwise the browser would try to load the address as its own document and replace the text
    // set below.
    cxRichEdit1->setOpenLinks(false);
    cxRichEdit1->setOpenExternalLinks(false);
    cxRichEdit1->setHtml(QStringLiteral(
        "<p><b>QEL407 Quiverdeck</b></p>"
        "<p>Views and analyses the missions of the QEL407 shock and environment data logger: shock events "
        "with their ToT and IoT values, each event's curves and spectrum, and the environmental sensors.</p>"
        "<p>News and updates: <a href=\"https://www.braxolite.example/quiverdeck\">"
        "https://www.braxolite.example/quiverdeck</a></p>"));
    ColumnOf(places.aboutPage)->addWidget(cxRichEdit1);

    auto *scroll = new QScrollArea(places.manualsPage);
    // Lets the inner widget follow the width of the visible area, so the flow layout can wrap the
    // tiles again when the window changes size.
    scroll->setWidgetResizable(true);
    flwPnlHelpPdfs = Named(new QWidget(scroll), QStringLiteral("flwPnlHelpPdfs"));
    // The layout must be installed before setWidget, because Qt does not show a scroll area's
    // widget whose layout is added later. No tiles are made here, so UserManualIcons is still
    // empty afterwards.
    new TFlowLayout(flwPnlHelpPdfs, 8);
    scroll->setWidget(flwPnlHelpPdfs);
    ColumnOf(places.manualsPage)->addWidget(scroll);

    cxHyperLinkEdit1 = new THyperLinkEdit(QStringLiteral("cxHyperLinkEdit1"), kMakerWebAddress, places.ribbon);
    places.ribbon->SetTabRowWidget(cxHyperLinkEdit1);
}
