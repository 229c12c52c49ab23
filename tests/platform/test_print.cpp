// The print system: title macros, pagination of widgets, pictures, cards and compositions into PDF
// files (read back with poppler), the preview window and its presenter, page setup.
#include "platform/print/TComponentPrinter.h"
#include "support/PdfText.h"

#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Prints widgets, pictures and cards through report links into PDF files in a temporary folder,
// then reads text, page counts and pixels back from those files. The scripted presenter takes the
// place of the dialogs: the printer and the page setup ask it for a file name, a preview run or a
// confirmation, and it notes the requests and answers from its fields. The fixture installs a new
// presenter and a fresh style for each test, so a test sets its answers and style before the call
// it checks.
class ScriptedPresenter : public TPrintPresenter
{
  public:
    QStringList OfferedNames, Opened, PreviewCaptions;
    QString Answer;
    bool PageSetupAnswer = false;
    // May stay empty; the page setup is then answered without any edit.
    std::function<void(QPrinter &)> EditPageSetup;
    // Stays at -1 until a preview has run, so a preview that never happened cannot pass for one
    // without pages.
    int PreviewPages = -1;

    void ExecPreview(TPrintPreviewWindow &Window) override
    {
        PreviewCaptions << Window.windowTitle();
        // No window is shown here, so the pages are rendered by an explicit call before they are
        // counted.
        Window.RenderPages();
        PreviewPages = Window.PageCount();
    }
    QString PdfFileName(QWidget *, const QString &DefaultName) override
    {
        OfferedNames << DefaultName;
        return Answer;
    }
    void OpenDocument(const QString &FileName) override { Opened << FileName; }
    bool ExecPageSetup(QWidget *, QPrinter &Printer) override
    {
        // The edit is made even when the answer is going to be false. That lets a test show that
        // declined changes do not reach the style.
        if (EditPageSetup)
            EditPageSetup(Printer);
        return PageSetupAnswer;
    }
};

// A page of Rows labels "Row 1" ... one below the other, 40 px each.
std::unique_ptr<QWidget> TallPage(int rows, const QString &prefix = QStringLiteral("Row"))
{
    auto w = std::make_unique<QWidget>();
    auto *l = new QVBoxLayout(w.get());
    for (int i = 1; i <= rows; ++i) {
        auto *label = new QLabel(QStringLiteral("%1 %2").arg(prefix).arg(i), w.get());
        // The fixed height keeps the page breaks from depending on the height of the font.
        label->setFixedHeight(40);
        l->addWidget(label);
    }
    return w;
}

// Gives each test its own temporary folder, presenter and print style. The links receive the style
// by address, so a change to Style takes effect in a link that already points to it.
class PrintTest : public ::testing::Test
{
  protected:
    QTemporaryDir Dir;
    ScriptedPresenter *Presenter = nullptr;
    TPrintStyle Style;

    void SetUp() override
    {
        auto p = std::make_unique<ScriptedPresenter>();
        // The raw pointer is taken before ownership moves to the print system. It stays usable for
        // the test because moving the unique_ptr does not move the object.
        Presenter = p.get();
        SetPrintPresenter(std::move(p));
        // The three texts are the left, centre and right part of the header; the footer below has
        // the same order.
        Style.PageHeader = {QStringLiteral("Left head"), QStringLiteral("Centre head"),
                            QStringLiteral("[Image=0]")};
        Style.PageFooter = {QStringLiteral("Left foot"), QString(), QStringLiteral("[Page # of Pages #]")};
        // Image 0 is red and any other index blue, so the colour on the page tells which picture
        // was drawn.
        Style.ImageSource = [](int i) {
            QImage img(40, 20, QImage::Format_RGB32);
            img.fill(i == 0 ? Qt::red : Qt::blue);
            return img;
        };
    }
    // Takes the scripted presenter out of the print system, so it does not stay installed beyond
    // its test.
    void TearDown() override { SetPrintPresenter(nullptr); }
    QString File(const char *name) const { return Dir.filePath(QLatin1String(name)); }
};
} // namespace

TEST(PrintTitles, MacrosExpand)
{
    struct Case
    {
        const char *Title;
        int Page, Pages;
        const char *Text;
        QList<int> Images;
    } cases[] = {
        {"[Page # of Pages #]", 2, 5, "Page 2 of 5", {}},
        {"Page: [Page # of Pages #]", 1, 1, "Page: Page 1 of 1", {}},
        {"[Image=0]", 1, 3, "", {0}},
        {"[Image=1]Logo [Image=0]", 1, 3, "Logo ", {1, 0}},
        {"Created from file: a.kvibex", 4, 9, "Created from file: a.kvibex", {}},
    };
    // Macros are cut out of the text, and the rest stays as it is, including the space after
    // "Logo". Image numbers are listed in the order they appear in the title, so the fourth case
    // gives 1 before 0.
    for (const Case &c : cases) {
        const TExpandedTitle t = ExpandTitle(QLatin1String(c.Title), c.Page, c.Pages);
        EXPECT_EQ(t.Text, QLatin1String(c.Text)) << c.Title;
        EXPECT_EQ(t.Images, c.Images) << c.Title;
    }
}

TEST_F(PrintTest, TallWidgetBreaksIntoNumberedPagesWithTitles)
{
    // The link gets only a plain pointer to the page, so the page has to live until the export is
    // done.
    auto page = TallPage(60);
    TWidgetReportLink link;
    link.Style = &Style;
    link.Source = page.get();
    link.PdfTitle = QStringLiteral("Mission Report: m1");
    link.Creator = QStringLiteral("Qel Quiverdeck");
    ASSERT_TRUE(link.ExportToPdf(File("tall.pdf")));

    const int pages = pdftext::PageCount(File("tall.pdf"));
    // 60 rows of about 46 px do not fit one A4 body (about 970 px at 96 dpi) and need three pages.
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(pdftext::InfoValue(File("tall.pdf"), QStringLiteral("Title")),
              QStringLiteral("Mission Report: m1"));
    EXPECT_EQ(pdftext::InfoValue(File("tall.pdf"), QStringLiteral("Creator")),
              QStringLiteral("Qel Quiverdeck"));
    QStringList all;
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdftext::Text(File("tall.pdf"), p);
        // The total already stands on the first page, so the pages must be counted before any
        // footer is written.
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(p).arg(pages))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Left head"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Centre head"))) << p;
        EXPECT_TRUE(text.contains(QStringLiteral("Left foot"))) << p;
        all << text;
    }
    // Every row is printed once: pages break between the labels, never through one.
    const QString joined = all.join(QLatin1Char('\n'));
    // The word boundaries keep "Row 1" from also matching "Row 10" to "Row 19", which would spoil
    // the count.
    for (int i = 1; i <= 60; ++i)
        EXPECT_EQ(joined.count(QRegularExpression(QStringLiteral("\\bRow %1\\b").arg(i))), 1) << i;
}

TEST_F(PrintTest, HeaderPictureIsDrawnAtTheRight)
{
    auto page = TallPage(2);
    TWidgetReportLink link;
    link.Style = &Style;
    link.Source = page.get();
    ASSERT_TRUE(link.ExportToPdf(File("logo.pdf")));
    // At 72 dpi one pixel is one point, so millimetres become pixels by / 25.4 * 72.
    const QImage img = pdftext::Page(File("logo.pdf"), 1, 72);
    ASSERT_FALSE(img.isNull());
    // Image 0 is red; the right end of the header band (12.7 mm margin, 6.35 mm from the top) shows it.
    const int right = img.width() - int(12.7 / 25.4 * 72) - 5, y = int((6.35 + 3) / 25.4 * 72);
    const QColor c = img.pixelColor(right, y);
    EXPECT_GT(c.red(), 200);
    EXPECT_LT(c.green(), 80);
    // The left end of the header holds text, not the picture.
    EXPECT_NE(img.pixelColor(int(12.7 / 25.4 * 72) + 2, y).rgb(), c.rgb());
}

TEST_F(PrintTest, WidgetWiderThanThePageShrinksToItsWidth)
{
    QWidget wide;
    wide.resize(3000, 200);
    auto *l = new QHBoxLayout(&wide);
    l->addWidget(new QLabel(QStringLiteral("LEFTEND"), &wide));
    l->addStretch(1);
    l->addWidget(new QLabel(QStringLiteral("RIGHTEND"), &wide));
    // Without the minimum width the layout could give up the stretch between the labels to fit the
    // page. With it, the drawing itself has to be scaled down.
    wide.setMinimumWidth(3000);
    TWidgetReportLink link;
    link.Style = &Style;
    link.Source = &wide;
    ASSERT_TRUE(link.ExportToPdf(File("wide.pdf")));
    const QString text = pdftext::Text(File("wide.pdf"), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("LEFTEND")));
    EXPECT_TRUE(text.contains(QStringLiteral("RIGHTEND")));
    EXPECT_EQ(wide.size(), QSize(3000, 200)); // the widget is given its size back
}

TEST_F(PrintTest, PictureOnALandscapePage)
{
    TImageReportLink link;
    Style.Orientation = QPageLayout::Landscape;
    link.Style = &Style;
    link.ImageSource = [] {
        QImage img(1020, 680, QImage::Format_RGB32);
        img.fill(Qt::green);
        return img;
    };
    ASSERT_TRUE(link.ExportToPdf(File("image.pdf")));
    EXPECT_EQ(pdftext::PageCount(File("image.pdf")), 1);
    const QString size = pdftext::InfoValue(File("image.pdf"), QStringLiteral("Page size"));
    // A4 is 297 x 210 mm, which is 842 x 595 points; the larger number comes first only in
    // landscape.
    EXPECT_TRUE(size.startsWith(QStringLiteral("842 x 595"))) << size.toStdString();
    const QImage page = pdftext::Page(File("image.pdf"), 1, 36);
    const QColor centre = page.pixelColor(page.width() / 2, page.height() / 2);
    EXPECT_GT(centre.green(), 200);
    EXPECT_LT(centre.red(), 60);
}

TEST_F(PrintTest, CardsAreNeverSplitAcrossPages)
{
    TCardsReportLink link;
    link.Style = &Style;
    link.LeftMarginMM = 12;
    link.RightMarginMM = 9;
    link.CardSource = [] {
        QList<TReportCard> cards;
        // The number of the card stands in its first and in its last field, so finding both on one
        // page shows that the card was not split. The picture makes the cards tall enough for 25
        // of them to need several pages.
        for (int i = 1; i <= 25; ++i) {
            TReportCard c;
            c.Fields = {{QStringLiteral("ID"), QStringLiteral("card%1").arg(i)},
                        {QStringLiteral("Acceleration max"), QStringLiteral("1.5")},
                        {QStringLiteral("Battery"), QStringLiteral("end%1").arg(i)}};
            c.Picture = QImage(674, 200, QImage::Format_RGB32);
            c.Picture.fill(Qt::gray);
            cards << c;
        }
        return cards;
    };
    ASSERT_TRUE(link.ExportToPdf(File("cards.pdf")));
    const int pages = pdftext::PageCount(File("cards.pdf"));
    // With more than two pages there are at least two breaks at which a card could have been cut.
    ASSERT_GT(pages, 2);
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdftext::Text(File("cards.pdf"), p);
        // A card must have both its ends on a page or neither of them.
        for (int i = 1; i <= 25; ++i)
            EXPECT_EQ(text.contains(QRegularExpression(QStringLiteral("\\bcard%1\\b").arg(i))),
                      text.contains(QRegularExpression(QStringLiteral("\\bend%1\\b").arg(i))))
                << "card " << i << " page " << p;
    }
    const QString all = pdftext::Text(File("cards.pdf"));
    // The comparison above would also hold for a card that is missing altogether or printed twice;
    // the count of one rules out both.
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\bcard%1\\b").arg(i))), 1) << i;
}

TEST_F(PrintTest, CompositionStartsEachItemOnANewPageAndNumbersThroughout)
{
    auto cover = TallPage(3, QStringLiteral("Cover"));
    auto body = TallPage(30, QStringLiteral("Body"));
    // The items get no style of their own. The titles and page numbers checked below come from the
    // style of the composition.
    TWidgetReportLink coverLink, bodyLink;
    coverLink.Source = cover.get();
    bodyLink.Source = body.get();
    TCompositionReportLink composition;
    composition.Style = &Style;
    // The composition keeps the addresses of the links, so they have to outlive the export. The
    // pages follow the order of this list.
    composition.Items = {&coverLink, &bodyLink};
    ASSERT_TRUE(composition.ExportToPdf(File("comp.pdf")));
    // The cover takes one page although it has only three rows, and the 30 body rows, about 1380
    // px, take two.
    ASSERT_EQ(pdftext::PageCount(File("comp.pdf")), 3);
    const QString first = pdftext::Text(File("comp.pdf"), 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Cover 3")));
    EXPECT_FALSE(first.contains(QStringLiteral("Body 1")));
    EXPECT_TRUE(first.contains(QStringLiteral("Page 1 of 3")));
    EXPECT_TRUE(pdftext::Text(File("comp.pdf"), 2).contains(QStringLiteral("Body 1")));
    EXPECT_TRUE(pdftext::Text(File("comp.pdf"), 3).contains(QStringLiteral("Page 3 of 3")));
}

TEST_F(PrintTest, ExportOffersTheDefaultNameAndOpensWhenAsked)
{
    auto page = TallPage(2);
    TWidgetReportLink link;
    link.Style = &Style;
    link.Source = page.get();
    link.PdfFileName = QStringLiteral("mission7");
    TComponentPrinter printer;

    // An empty file name stands for a cancelled dialog: the export returns an empty name, after
    // the default name has been offered.
    Presenter->Answer.clear();
    EXPECT_TRUE(printer.ExportToPdf(&link, nullptr).isEmpty());
    EXPECT_EQ(Presenter->OfferedNames, QStringList{QStringLiteral("mission7")});

    Presenter->Answer = File("out.pdf");
    EXPECT_EQ(printer.ExportToPdf(&link, nullptr), File("out.pdf"));
    EXPECT_EQ(pdftext::PageCount(File("out.pdf")), 1);
    // Opening the finished file is off unless the link asks for it.
    EXPECT_TRUE(Presenter->Opened.isEmpty());

    link.OpenPdfAfterExport = true;
    printer.ExportToPdf(&link, nullptr);
    EXPECT_EQ(Presenter->Opened, QStringList{File("out.pdf")});

    // The folder does not exist, so the file cannot be written. This has to come out as an
    // exception, because an empty result already means that the user cancelled.
    Presenter->Answer = Dir.filePath(QStringLiteral("missing/folder/x.pdf"));
    EXPECT_THROW(printer.ExportToPdf(&link, nullptr), std::runtime_error);
}

TEST_F(PrintTest, PreviewRunsTheBeforePreviewHandlerOnItsWindow)
{
    auto page = TallPage(60);
    TWidgetReportLink link;
    link.Style = &Style;
    link.Source = page.get();
    link.ReportDocumentCaption = QStringLiteral("Mission Report: m1");
    TComponentPrinter printer;
    QStringList bars;
    // The handler receives the preview window itself and can adapt it, for example by hiding a
    // toolbar that it finds by object name.
    printer.BeforePreview = [&](TPrintPreviewWindow &w) {
        for (QToolBar *b : w.Toolbars())
            bars << b->objectName();
        w.Toolbar(QStringLiteral("dxBarView"))->setVisible(false);
    };
    printer.Preview(&link, nullptr);
    // Handlers look the toolbars up by these object names, so renaming one breaks the lookup; the
    // order is checked too.
    EXPECT_EQ(bars, (QStringList{"dxBarPreview", "dxBarView", "dxBarFormat", "dxBarExplorer",
                                 "dxBarQuickAccess", "dxBarReport"}));
    EXPECT_EQ(Presenter->PreviewCaptions, QStringList{QStringLiteral("Mission Report: m1")});
    // The same 60 rows give three pages in the PDF test, so the preview has to break pages as the
    // export does.
    EXPECT_EQ(Presenter->PreviewPages, 3);
}

TEST_F(PrintTest, PageSetupChangesTheStyleOnlyWhenConfirmed)
{
    TPageSetupDialog setup;
    setup.Style = &Style;
    // The edits go to the printer object handed to the dialog, not to the style. Only a confirmed
    // dialog copies them into the style.
    Presenter->EditPageSetup = [](QPrinter &p) {
        p.setPageOrientation(QPageLayout::Landscape);
        p.setPageMargins(QMarginsF(20, 21, 22, 23), QPageLayout::Millimeter);
    };
    Presenter->PageSetupAnswer = false;
    EXPECT_FALSE(setup.Execute(nullptr));
    EXPECT_EQ(Style.Orientation, QPageLayout::Portrait);
    EXPECT_NEAR(Style.MarginsMM.left(), 12.7, 1e-9);

    Presenter->PageSetupAnswer = true;
    EXPECT_TRUE(setup.Execute(nullptr));
    EXPECT_EQ(Style.Orientation, QPageLayout::Landscape);
    // The margins have passed through the page layout of the printer, so they are compared less
    // strictly than the untouched 12.7 above.
    EXPECT_NEAR(Style.MarginsMM.left(), 20, 0.01);
    EXPECT_NEAR(Style.MarginsMM.bottom(), 23, 0.01);
}
