#pragma once
// The content of a dock panel, built once by the panels' owner: a row of tools on top, then the body.
// Every area adds its controls here; none replaces the panel's widget (a replaced widget is hidden).
class QBoxLayout;
class QHBoxLayout;
class QLayout;
class QVBoxLayout;
class QWidget;
class TDockPanel;

struct TDockContent
{
    TDockPanel *Panel = nullptr;
    QWidget *Tools = nullptr; // the row above the body
    QVBoxLayout *Column = nullptr;
    int Bottoms = 0; // rows added with AddBottom, kept below the bodies

    // Builds the panel's content: the tool row (named toolsName) and an empty body.
    void Build(TDockPanel *panel, const char *toolsName);
    // Left part of the tool row, in the order added.
    void AddTool(QWidget *w);
    // Right end of the tool row.
    void AddEndTool(QWidget *w);
    // Below the tool row; bodies share the free height.
    void AddBody(QWidget *w);
    // Below everything else.
    void AddBottom(QLayout *row);
};
