// Placing of the report box in the Report view's panel as the panel's size changes.
#include "app/form/uMain.h"

#include <QEvent>
#include <QScrollArea>
#include <algorithm>

namespace {
constexpr int kMaxReportBoxHeight = 1200;

// Runs the form's ReportPanelResize at every resize of the panel.
class TReportPanelResizeHook : public QObject
{
  public:
    TReportPanelResizeHook(QWidget *Panel, TQelMainForm *Form) : QObject(Panel), FForm(Form)
    {
        Panel->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == parent() && Event->type() == QEvent::Resize)
            FForm->ReportPanelResize();
        return false;
    }

  private:
    TQelMainForm *FForm;
};
} // namespace

void TQelMainForm::ConnectReportPanel()
{
    new TReportPanelResizeHook(ReportPanel, this);
    ReportPanelResize();
}

void TQelMainForm::ReportPanelResize()
{
    const QWidget *parent = cxScrollBox1->parentWidget();
    const int width = parent->width(), height = parent->height();
    // A page wide, but never wider than the panel: a narrow window keeps the page's left edge in view
    // and scrolls across instead.
    const int boxWidth = std::min(ReportBoxWidth, width);
    const int boxHeight = std::min(height, kMaxReportBoxHeight);
    const int top = height <= kMaxReportBoxHeight ? 0 : (height - boxHeight) / 2;
    const int left = std::max(0, (width - boxWidth) / 2 - 8);
    cxScrollBox1->setGeometry(left, top, boxWidth, boxHeight);
}
