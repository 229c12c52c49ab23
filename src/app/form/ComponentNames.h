// Small helpers of the area builders: components carry their names as objectName().
#pragma once

#include <QComboBox>
#include <QFormLayout>
#include <QString>
#include <QStringList>

// Gives o the name its area knows it by and returns it, so creation and naming fit in one expression.
template <class T> T *Named(T *o, const QString &name)
{
    o->setObjectName(name);
    return o;
}

// A combo of number-format patterns with the given item selected, added as a row of a settings form.
inline QComboBox *AddDecimalsCombo(QFormLayout *form, QWidget *parent, const QString &name,
                                   const QString &caption, const QStringList &patterns, int index)
{
    auto *combo = Named(new QComboBox(parent), name);
    combo->addItems(patterns);
    combo->setCurrentIndex(index);
    form->addRow(caption, combo);
    return combo;
}
