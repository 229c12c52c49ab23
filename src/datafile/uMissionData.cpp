/*
 * Moves the mission record between memory and a data block, field by field in a fixed order. The
 * payload carries no field tags, so both functions must keep the same order and widths: reading a
 * word where a double was written would shift what follows. bFirstReadQEL, bValid, bValidStartTime
 * and StartTime are not part of the payload.
 */
#include "datafile/uMissionData.h"

#include "datafile/uDataFile1V0.h"

// A read thread copies this at its start and assigns it back just before its final message; the
// shock metrics take their levels from here.
TMissionData gMissionData;

void ReadMissionData(TMissionData &MissionData, TDataFile &DataFile)
{
    // Each field is stored as soon as it is read, so a short payload keeps what came before it.
    try {
        TMissionData &m = MissionData;
        m.fileVersion = DataFile.ReadWord();
        m.version = DataFile.ReadWord();
        m.sQelType = DataFile.ReadString();
        m.sQelVersion = DataFile.ReadString();
        m.sID = DataFile.ReadString();
        m.sTitle = DataFile.ReadString();
        m.sOperator = DataFile.ReadString();
        m.rec_starttime = DataFile.ReadDouble();
        m.rec_endtime = DataFile.ReadDouble();
        m.rec_ctrl = DataFile.ReadWord();
        m.options = DataFile.ReadWord();
        m.rec_startmode = DataFile.ReadWord();
        m.rec_stopmode = DataFile.ReadWord();
        m.rtc_starttime = DataFile.ReadDouble();
        m.rtc_stoptime = DataFile.ReadDouble();
        m.adxl_level_on = DataFile.ReadSingle();
        m.adxl_level_off = DataFile.ReadSingle();
        m.rec_fast_rate = DataFile.ReadDouble();
        m.buffer_pre_cnts = DataFile.ReadWord();
        m.buffer_post_cnts = DataFile.ReadWord();
        m.rec_std_mask = DataFile.ReadWord();
        m.tb_meas_rate = DataFile.ReadDouble();
        // Set last, so it tells that the fields above all arrived. ReadQelFile clears it before
        // reading, and the shock metrics use the adxl levels only when it is set.
        m.bValid = true;
    } catch (const EReadError &) {
        // A short record is not reported: it stays as far as it was read and bValid is unchanged.
    }
}

void WriteMissionData(const TMissionData &m, TDataFile &DataFile)
{
    DataFile.WriteWord(m.fileVersion);
    DataFile.WriteWord(m.version);
    DataFile.WriteString(m.sQelType);
    DataFile.WriteString(m.sQelVersion);
    DataFile.WriteString(m.sID);
    DataFile.WriteString(m.sTitle);
    DataFile.WriteString(m.sOperator);
    DataFile.WriteDouble(m.rec_starttime);
    DataFile.WriteDouble(m.rec_endtime);
    DataFile.WriteWord(m.rec_ctrl);
    DataFile.WriteWord(m.options);
    DataFile.WriteWord(m.rec_startmode);
    DataFile.WriteWord(m.rec_stopmode);
    DataFile.WriteDouble(m.rtc_starttime);
    DataFile.WriteDouble(m.rtc_stoptime);
    DataFile.WriteSingle(m.adxl_level_on);
    DataFile.WriteSingle(m.adxl_level_off);
    DataFile.WriteDouble(m.rec_fast_rate);
    DataFile.WriteWord(m.buffer_pre_cnts);
    DataFile.WriteWord(m.buffer_post_cnts);
    DataFile.WriteWord(m.rec_std_mask);
    DataFile.WriteDouble(m.tb_meas_rate);
}
