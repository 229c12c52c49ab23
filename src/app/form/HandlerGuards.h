// Handlers of the main window must not let an error through the event loop: these run a handler and
// show what escapes it in an error message box.
#pragma once

#include "datafile/uExceptions1V0.h"
#include "platform/dialogs/TDialogService.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <exception>

namespace qel::guards {

inline QString ErrorText(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        return own->Message();
    return QString::fromLocal8Bit(e.what());
}

inline void ShowError(QWidget *form, const QString &text)
{
    Dialogs().MessageBox(form, text, QStringLiteral("Error"), TMsgIcon::Error, mbOK);
}

template <class F> void Guarded(QWidget *form, F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        ShowError(form, ErrorText(e));
    }
}

// The same for a draw hook: the message is shown once the draw is over, never from inside it.
template <class F> void GuardedInDraw(QWidget *form, F &&handler)
{
    try {
        handler();
    } catch (const std::exception &e) {
        QTimer::singleShot(0, form, [form = QPointer<QWidget>(form), text = ErrorText(e)] {
            if (form)
                ShowError(form, text);
        });
    }
}

} // namespace qel::guards
