#pragma once
// Page settings shared by the printed documents: paper, orientation, margins, the page header and
// footer with their left, centre and right titles, and the pictures the titles may show.
#include <QFont>
#include <QImage>
#include <QList>
#include <QMarginsF>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <functional>

class QPainter;

struct TPageTitles
{
    QString LeftTitle;
    QString CenterTitle;
    QString RightTitle;
};

class TPrintStyle : public QObject
{
    Q_OBJECT
  public:
    explicit TPrintStyle(QObject *parent = nullptr);

    QString StyleCaption;
    QPageSize PaperSize{QPageSize::A4};
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF MarginsMM{12.7, 12.7, 12.7, 12.7};
    double HeaderMM = 6.35; // the band of the header inside the top margin
    double FooterMM = 6.35; // and of the footer inside the bottom margin
    bool ScaleToFit = true;
    bool CenterOnPage = false;
    QFont HeaderFont;
    QFont FooterFont;
    TPageTitles PageHeader;
    TPageTitles PageFooter;
    // The pictures that "[Image=n]" draws (item n); empty pictures draw nothing.
    std::function<QImage(int)> ImageSource;

    QPageLayout Layout() const;
};

// A title text with its page macros expanded: "[Page # of Pages #]" becomes "Page 3 of 7". Pictures
// ("[Image=n]") are drawn, not written: they are removed from the text and listed in Images.
struct TExpandedTitle
{
    QString Text;
    QList<int> Images;
};
TExpandedTitle ExpandTitle(const QString &Title, int PageNumber, int PageCount);

// Draws the header titles into HeaderRect and the footer titles into FooterRect (device units),
// left-, centre- and right-aligned, for page PageNumber (from 1) of PageCount.
void DrawPageTitles(QPainter &Painter, const TPrintStyle &Style, const QRectF &HeaderRect,
                    const QRectF &FooterRect, int PageNumber, int PageCount);
