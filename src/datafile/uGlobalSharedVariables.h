// Program-wide state shared by the parts of the main window.
#pragma once

#include <QList>
#include <QString>

// Initialisers of globals in other source files must not read these strings and lists:
// construction order across source files is unspecified.
extern QString gDateFormat; // "yy-mm-dd"
extern bool gAccXPresent;
extern bool gAccYPresent;
extern bool gAccZPresent;
extern bool gBusy;
extern bool gNoShockData;
extern bool gNavigatorRecalcPending;
extern bool gNoEventInView;
extern bool gShowMaxIoTEventPending;
// "None" is ordinary text, so isEmpty() does not detect that state.
extern QString gCurrentFileName; // "None" when no file is shown
extern int gSelectedEventIndex;
// TEventList::OpenEvent numbers events from 0 in opening order, so an event's ID equals its index
// there.
extern QList<int> gFilteredEventIDs;
extern QList<int> gInBandFilteredEventIDs;
extern QList<int> gInBandEventIDs;
extern QString gA1Name;
extern QString gA2Name;
extern QString gA3Name;
extern QString gA4Name;
extern int gEventBeforeFilter;
extern int gEventAtFilterOn;
extern QString gLastFolder;
extern int gMaxIoTEventIndex;
// Plain bools without a lock: writing one while another thread reads it is a data race.
extern bool gSensorPresentTemp;
extern bool gSensorPresentTempRH;
extern bool gSensorPresentTempP;
extern bool gSensorPresentRH;
extern bool gSensorPresentPressure;
extern bool gSensorPresentLight;
extern bool gSensorPresentBattery;
extern bool gSensorPresentA1;
extern bool gSensorPresentA2;
extern bool gSensorPresentA3;
extern bool gSensorPresentA4;
