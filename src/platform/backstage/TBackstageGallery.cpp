/*
 * Keeps each entry's data in the list item itself: the caption as item text, the pinned flag as
 * check state, the rest under custom data roles. AddItem fills these and the static accessors read
 * them back, so there is no parallel record to keep in step. The mouse handler tells a click on
 * the pin from a click that opens the entry.
 */
#include "platform/backstage/TBackstageGallery.h"

#include <QMouseEvent>

namespace {
enum Role { HintRole = Qt::UserRole + 1, DescriptionRole, ImageRole };
}

TBackstageGallery::TBackstageGallery(const QString &name, QWidget *parent) : QListWidget(parent)
{
    setObjectName(name);
    setSelectionMode(QAbstractItemView::NoSelection);
    setUniformItemSizes(true);
    setWordWrap(true);
}

QListWidgetItem *TBackstageGallery::AddItem(const QString &hint, const QString &caption,
                                            const QString &description, int imageIndex, bool pinned)
{
    auto *entry = new QListWidgetItem(caption);
    entry->setData(HintRole, hint);
    entry->setData(DescriptionRole, description);
    entry->setData(ImageRole, imageIndex);
    entry->setToolTip(description);
    // An index outside the image list, such as -1, leaves the entry without an icon but is still
    // stored.
    if (imageIndex >= 0 && imageIndex < FImages.size())
        entry->setIcon(FImages.at(imageIndex));
    entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    SetPinned(entry, pinned);
    addItem(entry);
    return entry;
}

QListWidgetItem *TBackstageGallery::FindByHint(const QString &hint) const
{
    for (int i = 0; i < count(); ++i)
        if (Hint(item(i)).compare(hint, Qt::CaseInsensitive) == 0)
            return item(i);
    return nullptr;
}

// newIndex counts positions after the entry has been taken out: with A, B, C, moving A to 2 gives
// B, C, A.
void TBackstageGallery::MoveItem(QListWidgetItem *entry, int newIndex)
{
    const int from = row(entry);
    if (from < 0 || from == newIndex)
        return;
    takeItem(from);
    insertItem(newIndex, entry);
}

void TBackstageGallery::RemoveItem(QListWidgetItem *entry)
{
    const int at = row(entry);
    // takeItem hands ownership to the caller, so the entry must be deleted here; its pointer is
    // invalid afterwards.
    if (at >= 0)
        delete takeItem(at);
}

QString TBackstageGallery::Hint(const QListWidgetItem *entry)
{
    return entry->data(HintRole).toString();
}
QString TBackstageGallery::Caption(const QListWidgetItem *entry)
{
    return entry->text();
}
QString TBackstageGallery::Description(const QListWidgetItem *entry)
{
    return entry->data(DescriptionRole).toString();
}
int TBackstageGallery::ImageIndex(const QListWidgetItem *entry)
{
    return entry->data(ImageRole).toInt();
}
bool TBackstageGallery::Pinned(const QListWidgetItem *entry)
{
    return entry->checkState() == Qt::Checked;
}
void TBackstageGallery::SetPinned(QListWidgetItem *entry, bool pinned)
{
    entry->setCheckState(pinned ? Qt::Checked : Qt::Unchecked);
}

void TBackstageGallery::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidgetItem *entry = itemAt(event->position().toPoint());
    // Read before the base handler runs, because that handler toggles the check state. An
    // unchanged state afterwards means the click missed the pin.
    const int before = entry ? int(entry->checkState()) : 0;
    QListWidget::mouseReleaseEvent(event);
    // A click on the pin toggles the flag only; a click elsewhere on the entry opens it.
    if (entry && event->button() == Qt::LeftButton && int(entry->checkState()) == before)
        emit entryClicked(entry);
}
