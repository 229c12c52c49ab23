#pragma once
// A gallery of the backstage: one group of entries shown as a list. Each entry has a hint (its key),
// a caption, a description, an image index and a pinned flag that the user sets on the entry's pin
// (shown as a check mark). A click on an entry, outside its pin, is reported by entryClicked.
#include <QListWidget>

class TBackstageGallery : public QListWidget
{
    Q_OBJECT
  public:
    TBackstageGallery(const QString &name, QWidget *parent = nullptr);

    // The images of the entries, by image index (an index without an image shows none).
    void SetImages(const QList<QIcon> &images) { FImages = images; }

    QListWidgetItem *AddItem(const QString &hint, const QString &caption, const QString &description,
                             int imageIndex, bool pinned);
    int ItemCount() const { return count(); }
    QListWidgetItem *Item(int index) const { return item(index); }
    // The first entry whose hint equals hint, letter case ignored; nullptr when none.
    QListWidgetItem *FindByHint(const QString &hint) const;
    void MoveItem(QListWidgetItem *entry, int newIndex);
    void RemoveItem(QListWidgetItem *entry);

    static QString Hint(const QListWidgetItem *entry);
    static QString Caption(const QListWidgetItem *entry);
    static QString Description(const QListWidgetItem *entry);
    static int ImageIndex(const QListWidgetItem *entry);
    static bool Pinned(const QListWidgetItem *entry);
    static void SetPinned(QListWidgetItem *entry, bool pinned);

  signals:
    void entryClicked(QListWidgetItem *entry);

  protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    QList<QIcon> FImages;
};
