/*
 * Builds the report view, a scrolling column with a cover and a main page, together with the small
 * status icons that both pages use. SetupReport() fills the icon list first and then creates the
 * widgets from the outside in. The group helpers store each label or image they make in a member
 * through the address they are given, so that texts, icons and visibility can be set later through
 * these members. TImage keeps its picture at full size and derives what it shows from that.
 */
#include "app/report/ReportUi.h"
#include "app/form/ComponentNames.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QScrollArea>
#include <QTableView>
#include <QStyle>
#include <QVBoxLayout>

// Centring matters for pictures smaller than the widget, which are shown unscaled with space
// around them.
TImage::TImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

// Setting a picture directly also resets the index to -1, since the picture no longer stands for
// an entry of an image list.
void TImage::SetPicture(const TPicture &Picture)
{
    FPicture = Picture;
    FImageIndex = -1;
    ShowScaled();
}

// The index is stored after SetPicture(), which would otherwise overwrite it with -1. A null list
// or an index outside the list shows an empty picture, yet the requested index is still
// remembered: with the twelve status icons, index 12 gives a blank widget and FImageIndex 12.
void TImage::SetImageIndex(const TImageCollection *List, int Index)
{
    SetPicture(List && Index >= 0 && Index < List->Items.size() ? List->Items[Index] : TPicture{});
    FImageIndex = Index;
}

// The pixmap is made anew from the stored picture at each resize, so growing the widget again
// brings back the detail lost while it was small.
void TImage::resizeEvent(QResizeEvent *e)
{
    QLabel::resizeEvent(e);
    ShowScaled();
}

void TImage::ShowScaled()
{
    // An empty picture has to clear the pixmap, or the previous one would stay on screen.
    if (FPicture.Image.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    // Exceeding the box in one direction is enough to be scaled, and the tighter direction decides
    // the factor. In a box of 670 by 225, an image of 1340 by 900 is limited by its height (factor
    // 0.25) and becomes 335 by 225.
    const QSize box = size();
    const QImage &img = FPicture.Image;
    // Small pictures (icons) keep their size; larger ones fit the box.
    if (img.width() <= box.width() && img.height() <= box.height())
        setPixmap(QPixmap::fromImage(img));
    else
        setPixmap(QPixmap::fromImage(img.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

namespace {
// Gives the callback a painter on a 16 by 16 canvas; the coordinates in the mark functions below
// refer to this size, with y growing downwards.
QImage Icon(const std::function<void(QPainter &)> &draw)
{
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the canvas must be cleared before the painter starts;
    // the corners outside the disc stay transparent.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return img;
}

// Draws the disc with a darker rim and then the mark on top. The pen is switched to white before
// the mark is called, but the brush remains the fill colour, so a closed shape in a mark is filled
// like the disc itself.
QImage Disc(const QColor &fill, const std::function<void(QPainter &)> &mark)
{
    return Icon([&](QPainter &p) {
        p.setPen(fill.darker(140));
        p.setBrush(fill);
        // The inset of one pixel leaves room for the rim, which is drawn centred on the ellipse's
        // edge and would be cut off at the border.
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.setPen(QPen(Qt::white, 2));
        mark(p);
    });
}

void Tick(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)}));
}
void Dash(QPainter &p)
{
    p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
}
// The single point takes the width of the pen, which makes it visible as the dot under the stroke.
void Bang(QPainter &p)
{
    p.drawLine(QPointF(8, 4), QPointF(8, 9));
    p.drawPoint(QPointF(8, 12));
}
// The tip has the smaller y value, so it points upwards; Down() mirrors this.
void Up(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(4.5, 10), QPointF(8, 5.5), QPointF(11.5, 10)}));
}
void Down(QPainter &p)
{
    p.drawPolyline(QPolygonF({QPointF(4.5, 6), QPointF(8, 10.5), QPointF(11.5, 6)}));
}
// Only the outline shows as a white ring, because the inside is filled with the disc's own colour.
void Zero(QPainter &p)
{
    p.drawEllipse(QRectF(5.5, 4.5, 5, 7));
}
void Cross(QPainter &p)
{
    p.drawLine(QPointF(5, 5), QPointF(11, 11));
    p.drawLine(QPointF(11, 5), QPointF(5, 11));
}
} // namespace

// Replaces the whole content of the list. The position of an entry is its meaning to the callers
// of SetImageIndex(), for instance 0 and 11 in the time filtering, so new icons belong at the end
// and existing ones must keep their place.
void FillStatusImageList(TImageCollection *List)
{
    const QColor green(46, 160, 67), grey(150, 150, 150), red(208, 48, 48), orange(230, 140, 20),
        blue(40, 110, 200), amber(210, 170, 20);
    List->Items = {
        {Disc(green, Tick), "png"},   // 0 present
        {Disc(grey, Dash), "png"},    // 1 not recorded
        {Disc(orange, Bang), "png"},  // 2 alarm mark
        {Disc(red, Up), "png"},       // 3 above the upper limit
        {Disc(blue, Down), "png"},    // 4 below the lower limit
        {Disc(green, Dash), "png"},   // 5 inside the limits
        {Disc(grey, Tick), "png"},    // 6
        {Disc(grey, Cross), "png"},   // 7
        {Disc(amber, Zero), "png"},   // 8 every sample 0
        {Disc(green, Tick), "png"},   // 9 synced
        {Disc(orange, Cross), "png"}, // 10 not synced
        {Disc(red, Bang), "png"},     // 11 alarm
    };
}

namespace {
const int kPageWidth = 820; // the events chart (670) and the top-ten table (645 and more) fit
const int kPageGap = 12;    // around the pages inside the report box

// Makes a label for a value: the text can be selected for copying, and long text wraps instead of
// forcing the page wider.
QLabel *ValueLabel(QWidget *parent, const QString &name)
{
    auto *l = Named(new QLabel(parent), name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setWordWrap(true);
    return l;
}

// A layout row: its caption and its value label, in one widget so that the row shows and hides whole.
QWidget *Row(QWidget *parent, const QString &rowName, const QString &caption, QLabel *&value,
             const QString &valueName)
{
    auto *row = Named(new QWidget(parent), rowName);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto *c = new QLabel(caption, row);
    // Each row has a layout of its own, so nothing aligns the captions between rows except this
    // common minimum width. The value then takes the remaining space through its stretch of 1.
    c->setMinimumWidth(130);
    h->addWidget(c);
    value = ValueLabel(row, valueName);
    h->addWidget(value, 1);
    return row;
}

// Label is the address of the member that receives the new label, so a group can be described as a
// plain table at the place where it is created.
struct TLabelSpec
{
    QLabel **Label;
    const char *Name;
    const char *Caption;
};

// Creates one form row per entry, in the order of the list, and writes each new label back through
// its address. The members are valid as soon as the call returns.
QGroupBox *LabelGroup(QWidget *parent, const QString &title, std::initializer_list<TLabelSpec> labels)
{
    auto *box = new QGroupBox(title, parent);
    auto *f = new QFormLayout(box);
    for (const TLabelSpec &s : labels) {
        *s.Label = ValueLabel(box, QLatin1String(s.Name));
        f->addRow(QLatin1String(s.Caption), *s.Label);
    }
    return box;
}

struct TIconSpec
{
    TImage **Image;
    const char *Name;
    const char *Caption;
};

QGroupBox *StatusGroup(QWidget *parent, std::initializer_list<TIconSpec> icons)
{
    auto *box = new QGroupBox(QStringLiteral("Recorded Data"), parent);
    auto *g = new QGridLayout(box);
    int i = 0;
    for (const TIconSpec &s : icons) {
        *s.Image = Named(new TImage(box), QLatin1String(s.Name));
        (*s.Image)->setFixedSize(20, 20);
        g->addWidget(*s.Image, i / 4, (i % 4) * 2);
        g->addWidget(new QLabel(QLatin1String(s.Caption), box), i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    // Column 7 is the caption column of the fourth icon in a line (3 * 2 + 1). Giving it the spare
    // width keeps the other icons packed to the left.
    g->setColumnStretch(7, 1);
    return box;
}

// The row numbers, the captions and the values are matched by position. A caller must pass no more
// than five values, as there are five captions, and at least as many row numbers as values.
QGroupBox *ConfigGroup(QWidget *parent, QLabel *&noConfig, const QString &noConfigName,
                       const QList<int> &rowNumbers, QList<QWidget *> &rows,
                       std::initializer_list<std::pair<QLabel **, const char *>> values)
{
    static const char *const captions[] = {
        "Logger firmware:", "Shock control:", "Record control:", "Enviromental data:", "Options:"};
    auto *box = new QGroupBox(QStringLiteral("Data Logger Configuration"), parent);
    auto *v = new QVBoxLayout(box);
    // Nothing is hidden here: the note and the rows are both created visible, and the caller gets
    // hold of them through noConfig and rows to show what applies.
    noConfig = Named(new QLabel(QStringLiteral("The file has no configuration options to display."), box),
                     noConfigName);
    v->addWidget(noConfig);
    int i = 0;
    for (const auto &[label, name] : values) {
        // Appending keeps the list in display order. On the cover the first row is named
        // dxLayoutItem65 and carries the caption "Logger firmware:".
        rows << Row(box, QStringLiteral("dxLayoutItem%1").arg(rowNumbers[i]), QLatin1String(captions[i]),
                    *label, QLatin1String(name));
        v->addWidget(rows.last());
        ++i;
    }
    return box;
}
} // namespace

// ReportPanel must exist and already sit in its final window, because the image list is attached
// to whatever window() returns at this moment. The method creates a complete new set of widgets
// and overwrites the members, so it is meant to run once per form.
void TMainReportUi::SetupReport(QWidget *ReportPanel)
{
    ImageList1 = Named(new TImageCollection(ReportPanel->window()), QStringLiteral("ImageList1"));
    FillStatusImageList(ImageList1);

    // The panel has no layout: ReportPanelResize places the box as the panel's size changes.
    cxScrollBox1 = Named(new QWidget(ReportPanel), QStringLiteral("cxScrollBox1"));
    dxLayoutControl1 = Named(new QScrollArea(cxScrollBox1), QStringLiteral("dxLayoutControl1"));
    // Lets the pages follow the width of the visible area; without it they would stay at their own
    // size hint.
    dxLayoutControl1->setWidgetResizable(true);
    dxLayoutControl1->setFrameShape(QFrame::NoFrame);
    auto *rl = new QVBoxLayout(cxScrollBox1);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(dxLayoutControl1);

    auto *pages = new QWidget(dxLayoutControl1);
    pages->setObjectName(QStringLiteral("dxLayoutControl1Pages"));
    auto *pl = new QVBoxLayout(pages);
    pl->setSpacing(24);
    pl->setContentsMargins(kPageGap, kPageGap, kPageGap, kPageGap);
    // A page's width, its gaps and the scroll bar.
    ReportBoxWidth =
        kPageWidth + 2 * kPageGap + dxLayoutControl1->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The first size is set by hand because no layout manages the box. With a scroll bar 16 pixels
    // wide the width is 820 + 2 * 12 + 16 = 860.
    cxScrollBox1->resize(ReportBoxWidth, ReportPanel->height());
    // The scroll area takes over the pages widget. Its layout was installed above, before this
    // call, so that the pages added below are measured and scrolled correctly.
    dxLayoutControl1->setWidget(pages);

    // The cover.
    dxLayoutReportCover = Named(new QWidget(pages), QStringLiteral("dxLayoutReportCover"));
    // This is a maximum and not a fixed width, so the page can still shrink when the box is
    // narrower.
    dxLayoutReportCover->setMaximumWidth(kPageWidth);
    auto *cl = new QVBoxLayout(dxLayoutReportCover);
    imgReportCoverLogo = Named(new TImage(dxLayoutReportCover), QStringLiteral("imgReportCoverLogo"));
    imgReportCoverLogo->setFixedSize(240, 96);
    cl->addWidget(imgReportCoverLogo, 0, Qt::AlignLeft);
    lblReportCoverTitle = Named(new QLabel(QStringLiteral("Mission Report"), dxLayoutReportCover),
                                QStringLiteral("lblReportCoverTitle"));
    // The title size is relative to the label's normal font: 9 points become 19.8. The font is a
    // copy, so it only takes effect through setFont().
    QFont titleFont = lblReportCoverTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2.2);
    titleFont.setBold(true);
    lblReportCoverTitle->setFont(titleFont);
    cl->addWidget(lblReportCoverTitle);
    // Hidden at first; ReportApplyTimeFiltering() shows it together with its twin on the main page
    // when the chosen span differs from the file's.
    dxLayoutItemReportIsFilteredCover =
        Named(new QLabel(QStringLiteral("REPORT MADE USING TIME FILTERING"), dxLayoutReportCover),
              QStringLiteral("dxLayoutItemReportIsFilteredCover"));
    dxLayoutItemReportIsFilteredCover->setVisible(false);
    cl->addWidget(dxLayoutItemReportIsFilteredCover);
    cl->addWidget(
        LabelGroup(dxLayoutReportCover, QStringLiteral("Mission Info"),
                   {{&lblReportCoverMissionID, "lblReportCoverMissionID", "ID:"},
                    {&lblReportCoverMissionTitle, "lblReportCoverMissionTitle", "Title:"},
                    {&lblReportCoverMissionOperator, "lblReportCoverMissionOperator", "Operator:"}}));
    // These four values are also on the main page, and the time filtering copies their texts from
    // there, so a change to one group usually needs the same change in the other.
    cl->addWidget(
        LabelGroup(dxLayoutReportCover, QStringLiteral("Mission Details"),
                   {{&lblReportCoverMissionBegin, "lblReportCoverMissionBegin", "Begin Time:"},
                    {&lblReportCoverMissionEnd, "lblReportCoverMissionEnd", "End Time:"},
                    {&lblReportCoverMissionShocks, "lblReportCoverMissionShocks", "No. of Events:"},
                    {&lblReportCoverTotalIntensity, "lblReportCoverTotalIntensity", "Total Intensity:"}}));
    // The numbers become part of the row names and are not consecutive: the second row is
    // dxLayoutItem67, not 66.
    cl->addWidget(ConfigGroup(dxLayoutReportCover, lblReportCoverNoConfigOptions,
                              QStringLiteral("lblReportCoverNoConfigOptions"), {65, 67, 68, 69, 70},
                              ReportCoverConfigItems,
                              {{&lblReportCoverConfFirmware, "lblReportCoverConfFirmware"},
                               {&lblReportCoverConfShockCtrl, "lblReportCoverConfShockCtrl"},
                               {&lblReportCoverConfRecordCtrl, "lblReportCoverConfRecordCtrl"},
                               {&lblReportCoverConfEnv, "lblReportCoverConfEnv"},
                               {&lblReportCoverConfOptions, "lblReportCoverConfOptions"}}));
    // Eight icons fill exactly two lines of the grid. The main page repeats them in the same order
    // with its own images.
    cl->addWidget(StatusGroup(
        dxLayoutReportCover, {{&imgReportCoverStatusAcc, "imgReportCoverStatusAcc", "Shocks"},
                              {&imgReportCoverStatusT, "imgReportCoverStatusT", "Temperature"},
                              {&imgReportCoverStatusRH, "imgReportCoverStatusRH", "Humidity"},
                              {&imgReportCoverStatusL, "imgReportCoverStatusL", "Light"},
                              {&imgReportCoverStatusTP, "imgReportCoverStatusTP", "Temperature (Pressure)"},
                              {&imgReportCoverStatusTRH, "imgReportCoverStatusTRH", "Temperature (Humidity)"},
                              {&imgReportCoverStatusP, "imgReportCoverStatusP", "Pressure"},
                              {&imgReportCoverStatusAn, "imgReportCoverStatusAn", "Analog inputs"}}));
    pl->addWidget(dxLayoutReportCover);
    auto *pageBreak = new QFrame(pages);
    pageBreak->setFrameShape(QFrame::HLine);
    pageBreak->setFrameShadow(QFrame::Sunken);
    pageBreak->setMaximumWidth(kPageWidth);
    pl->addWidget(pageBreak);

    // The main page.
    dxLayoutReportPage = Named(new QWidget(pages), QStringLiteral("dxLayoutReportPage"));
    dxLayoutReportPage->setMaximumWidth(kPageWidth);
    // Unlike the other layouts, this one is kept in a member, so that further sections can be
    // appended after this method has finished; they then follow the shock section.
    ReportPageLayout = new QVBoxLayout(dxLayoutReportPage);
    dxLayoutItemReportIsFiltered =
        Named(new QLabel(QStringLiteral("REPORT MADE USING TIME FILTERING"), dxLayoutReportPage),
              QStringLiteral("dxLayoutItemReportIsFiltered"));
    dxLayoutItemReportIsFiltered->setVisible(false);
    ReportPageLayout->addWidget(dxLayoutItemReportIsFiltered);
    ReportPageLayout->addWidget(LabelGroup(dxLayoutReportPage, QStringLiteral("Mission Info"),
                                           {{&LblMissionID, "LblMissionID", "ID:"},
                                            {&lblMissionTitle, "lblMissionTitle", "Title:"},
                                            {&lblMissionOperator, "lblMissionOperator", "Operator:"}}));
    ReportPageLayout->addWidget(LabelGroup(dxLayoutReportPage, QStringLiteral("Mission Details"),
                                           {{&LblBeginTime, "LblBeginTime", "Begin Time:"},
                                            {&LblEndTime, "LblEndTime", "End Time:"},
                                            {&LblEventsNo, "LblEventsNo", "No. of Events:"},
                                            {&lblTotalIntensity, "lblTotalIntensity", "Total Intensity:"}}));
    // The rows go into a list of their own, ReportConfigItems, so the cover and the page can be
    // shown or hidden row by row independently.
    ReportPageLayout->addWidget(ConfigGroup(dxLayoutReportPage, dxLayoutLabeledNoConfigOptions,
                                            QStringLiteral("dxLayoutLabeledNoConfigOptions"), {3, 4, 5, 6, 7},
                                            ReportConfigItems,
                                            {{&RepLblConfigLoggerFirmware, "RepLblConfigLoggerFirmware"},
                                             {&RepLblConfigShockCtrl, "RepLblConfigShockCtrl"},
                                             {&RepLblConfigRecCtrl, "RepLblConfigRecCtrl"},
                                             {&RepLblConfigEnvData, "RepLblConfigEnvData"},
                                             {&RepLblConfigOptions, "RepLblConfigOptions"}}));
    ReportPageLayout->addWidget(
        StatusGroup(dxLayoutReportPage, {{&Image2, "Image2", "Shocks"},
                                         {&Image3, "Image3", "Temperature"},
                                         {&Image4, "Image4", "Humidity"},
                                         {&Image5, "Image5", "Light"},
                                         {&Image6, "Image6", "Temperature (Pressure)"},
                                         {&Image7, "Image7", "Temperature (Humidity)"},
                                         {&Image8, "Image8", "Pressure"},
                                         {&Image13, "Image13", "Analog inputs"}}));

    // The picture and the table share this one group, so hiding it removes the whole shock
    // section, as the time filtering does when the span has no events to show.
    dxLayoutGroup15 = Named(new QGroupBox(QStringLiteral("Shock Events Summary"), dxLayoutReportPage),
                            QStringLiteral("dxLayoutGroup15"));
    auto *sl = new QVBoxLayout(dxLayoutGroup15);
    Image10 = Named(new TImage(dxLayoutGroup15), QStringLiteral("Image10"));
    Image10->setFixedSize(670, 225);
    sl->addWidget(Image10);
    auto *top = new QGroupBox(QStringLiteral("The 10 most important Shock Events"), dxLayoutGroup15);
    auto *tl = new QVBoxLayout(top);
    cxGrid1 = Named(new QWidget(top), QStringLiteral("cxGrid1"));
    auto *gl = new QVBoxLayout(cxGrid1);
    // Without margins the table fills cxGrid1 completely, and the fixed height set below applies
    // to the table itself.
    gl->setContentsMargins(0, 0, 0, 0);
    cxGrid1DBTableView1 = Named(new QTableView(cxGrid1), QStringLiteral("cxGrid1DBTableView1"));
    cxGrid1DBTableView1->verticalHeader()->setVisible(false);
    // A click marks the whole event rather than one cell, and the next setting keeps the cells
    // from being edited in the report.
    cxGrid1DBTableView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1DBTableView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gl->addWidget(cxGrid1DBTableView1);
    // A constant height keeps the page length independent of the number of events; rows that do
    // not fit are reached by the table's own scroll bar.
    cxGrid1->setFixedHeight(210);
    tl->addWidget(cxGrid1);
    sl->addWidget(top);
    ReportPageLayout->addWidget(dxLayoutGroup15);
    pl->addWidget(dxLayoutReportPage);
    // Takes up the spare height when the pages are shorter than the visible area, so they stay at
    // the top instead of being spread out.
    pl->addStretch(1);
}
