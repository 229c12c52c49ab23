// State of the selected-event and spectrum charts' overlays.
#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QString>

// The point index found for a value cursor and the cursor X it was found for.
struct TCursorPointCache
{
    int Index = -1;
    double X = -1.0;
};

extern TCursorPointCache gShockCursorPointCache;
extern TCursorPointCache gSpectrumCursorPointCache;
// Time since either value cursor of the two charts last moved.
extern QElapsedTimer gShockCursorWatch;

// One text written by a chart's overlay: where, in which colour, what.
struct TOverlayText
{
    int X = 0;
    int Y = 0;
    QColor Color;
    QString Text;
};
// The texts of the last header each overlay wrote (empty when the last paint wrote none), so that a
// developer can see what was drawn without reading pixels.
extern QList<TOverlayText> gShockHeaderTexts;
extern QList<TOverlayText> gSpectrumHeaderTexts;
