// The mission record (logger configuration) read from a block of type 27.
#pragma once

#include <QString>
#include <QtGlobal>

class TDataFile;

struct TMissionData
{
    bool bFirstReadQEL = false;
    bool bValid = false;
    quint16 fileVersion = 0;
    quint16 version = 0;
    QString sQelType;
    QString sQelVersion;
    QString sID;
    QString sTitle;
    QString sOperator;
    double rec_starttime = 0;
    double rec_endtime = 0;
    quint16 rec_ctrl = 0;
    quint16 options = 0;
    quint16 rec_startmode = 0;
    quint16 rec_stopmode = 0;
    double rtc_starttime = 0;
    double rtc_stoptime = 0;
    float adxl_level_on = 0;
    float adxl_level_off = 0;
    double rec_fast_rate = 0;
    quint16 buffer_pre_cnts = 0;
    quint16 buffer_post_cnts = 0;
    quint16 rec_std_mask = 0;
    double tb_meas_rate = 0;
    bool bValidStartTime = false;
    double StartTime = 0;
};

// Reads the current block of DataFile (a type-27 payload at its start) into MissionData. A payload that
// ends early keeps the fields read so far and leaves bValid as it was; never raises a read error.
void ReadMissionData(TMissionData &MissionData, TDataFile &DataFile);

// Writes the 22 fields in the order ReadMissionData reads them into the block being built.
void WriteMissionData(const TMissionData &MissionData, TDataFile &DataFile);

extern TMissionData gMissionData;
