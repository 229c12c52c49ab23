#pragma once
// The real filter-builder dialog: the conditions of the filter's root group, one row each (item,
// operator, value, second value), joined by AND or OR. Groups below the root are kept as they are and
// shown as one row that can only be removed.
#include "platform/dialogs/TDialogService.h"

#include <QDialog>

class QComboBox;
class QTableWidget;

class TFilterBuilderDialog : public QDialog
{
    Q_OBJECT
  public:
    TFilterBuilderDialog(QWidget *parent, const TFilterBuilderRequest &request);
    // The filter as the rows give it now.
    TFilterNode Filter() const;

  private:
    void AddRow(const TFilterNode &node);

    QList<TFilterItem> FItems;
    QComboBox *FMatch = nullptr;
    QTableWidget *FRows = nullptr;
    std::vector<TFilterNode> FGroups; // nested groups, by the index kept in their row
};

// Values as the user typed them: a number when the text reads as one, else the text itself.
QVariant FilterValueFromText(const QString &text);
