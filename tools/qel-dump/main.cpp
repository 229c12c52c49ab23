// qel-dump [--memory-budget MB] FILE: reads FILE through TReadFileThread exactly as the program does (posted messages
// received by an object of this application's event loop) and prints the messages and the model as one
// JSON object. Developer tool; its output is what scripted checks compare against.
#include "datafile/uEvents.h"
#include "datafile/uGlobalSharedVariables.h"
#include "datafile/uMissionData.h"
#include "datafile/uOtherSensors.h"
#include "datafile/uReadFileThread.h"
#include "datafile/uShockMetrics.h"
#include "datafile/uWindowMessage.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <cmath>
#include <cstdio>
#include <new>
#include <string>

namespace {

// Receives what TReadFileThread posts and ends the event loop when the read is over. Each
// WM_FILE_LOADED message whose WParam is not 11 counts as final, and its two parameters stay here
// for Print and for the exit code in main.
class Receiver : public QObject
{
  public:
    QList<qintptr> Progress;
    // A counter rather than a flag, because main accepts exactly one final message: 0 means the
    // loop ended without one, 2 or more that the read reported twice.
    int FinalCount = 0;
    quintptr FinalW = 0;
    qintptr FinalL = 0;

    bool event(QEvent *e) override
    {
        // Events of other types go on to QObject, which needs them for its own work such as
        // deferred calls.
        if (e->type() != TWindowMessage::EventType())
            return QObject::event(e);
        // The static cast relies on the type check above.
        const auto *m = static_cast<TWindowMessage *>(e);
        // Other window messages are reported as handled but leave no trace in the output.
        if (m->Msg != WM_FILE_LOADED)
            return true;
        // WParam 11 marks progress. The LParam values are kept in order of arrival, repeats
        // included.
        if (m->WParam == 11) {
            Progress.append(m->LParam);
        } else {
            ++FinalCount;
            FinalW = m->WParam;
            FinalL = m->LParam;
            // This makes app.exec() in main return, so nothing is printed from inside the handler.
            QCoreApplication::quit();
        }
        return true;
    }
};

// JSON numbers: enough digits to round-trip; non-finite values become null.
std::string Num(double v, int digits = 17)
{
    // JSON has no literal for NaN or infinity, and printing "nan" or "inf" would make the whole
    // output unparsable.
    if (!std::isfinite(v))
        return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}
std::string Single(float v)
{
    // Nine significant digits bring back the same float. With 17, the widened value would show
    // digits the float does not hold: 0.1f prints as 0.100000001 here, but as 0.10000000149011612
    // through the default.
    return Num(double(v), 9);
}

std::string Str(const QString &s)
{
    std::string out = "\"";
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u == '"' || u == '\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || u >= 0x7F) {
            // An escape takes six characters and the terminating null. A 16-bit unit never needs
            // more than four hex digits, so eight bytes are enough.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(u));
            out += buf;
        } else {
            out += char(u);
        }
    }
    return out + "\"";
}

std::string Bool(bool b)
{
    return b ? "true" : "false";
}

std::string Mission(const TMissionData &m)
{
    // The first field is written by hand without a comma, so that add can put one before every
    // later field.
    std::string s = "{\"valid\": " + Bool(m.bValid);
    // The value is inserted as it stands, so it must already be valid JSON: text has to come
    // through Str, and floating-point values through Num or Single.
    auto add = [&](const char *name, const std::string &v) { s += std::string(", \"") + name + "\": " + v; };
    add("fileVersion", std::to_string(m.fileVersion));
    add("version", std::to_string(m.version));
    add("sQelType", Str(m.sQelType));
    add("sQelVersion", Str(m.sQelVersion));
    add("sID", Str(m.sID));
    add("sTitle", Str(m.sTitle));
    add("sOperator", Str(m.sOperator));
    add("rec_starttime", Num(m.rec_starttime));
    add("rec_endtime", Num(m.rec_endtime));
    add("rec_ctrl", std::to_string(m.rec_ctrl));
    add("options", std::to_string(m.options));
    add("rec_startmode", std::to_string(m.rec_startmode));
    add("rec_stopmode", std::to_string(m.rec_stopmode));
    add("rtc_starttime", Num(m.rtc_starttime));
    add("rtc_stoptime", Num(m.rtc_stoptime));
    add("adxl_level_on", Single(m.adxl_level_on));
    add("adxl_level_off", Single(m.adxl_level_off));
    add("rec_fast_rate", Num(m.rec_fast_rate));
    add("buffer_pre_cnts", std::to_string(m.buffer_pre_cnts));
    add("buffer_post_cnts", std::to_string(m.buffer_post_cnts));
    add("rec_std_mask", std::to_string(m.rec_std_mask));
    add("tb_meas_rate", Num(m.tb_meas_rate));
    return s + "}";
}

// Scripts compare these words, so they are part of the output format. A kind without its own case
// is printed as "none".
const char *EndKind(TContentEnd::TKind Kind)
{
    switch (Kind) {
    case TContentEnd::ceWhole:
        return "whole";
    case TContentEnd::ceBadChecksum:
        return "badChecksum";
    case TContentEnd::ceCut:
        return "cut";
    case TContentEnd::ceDamaged:
        return "damaged";
    case TContentEnd::ceBlockCut:
        return "blockCut";
    case TContentEnd::ceEmptyBlock:
        return "emptyBlock";
    default:
        return "none";
    }
}

// How the read ended, on a line of its own (comparisons of models across reader versions drop it).
std::string ReadEndLine(const Receiver &r)
{
    const TReadEnd &e = gLastReadEnd;
    std::string s = " \"readEnd\": {\"kind\": \"" + std::string(EndKind(e.Content.Kind)) + "\"";
    s += ", \"contentOffset\": " + std::to_string(e.Content.ContentOffset);
    s += ", \"fileOffset\": " + std::to_string(e.Content.FileOffset);
    s += ", \"fileSize\": " + std::to_string(e.Content.FileSize);
    s += ", \"oversizedEvent\": " + std::to_string(e.OversizedEvent);
    s += ", \"note\": " + Str(e.Note());
    // The error text is taken only when the final WParam is 2. Otherwise the key is still written,
    // with an empty string, so the object has the same keys in every run.
    s += ", \"error\": " + Str(r.FinalW == 2 ? gLastReadError : QString());
    // The trailing comma means another key must follow this line; Print continues with
    // validCreator.
    return s + "},\n";
}

// Written piece by piece: a model of millions of events never becomes one string.
void Print(const Receiver &r)
{
    std::string out = "{\"messages\": {\"progress\": [";
    for (int i = 0; i < r.Progress.size(); ++i)
        out += (i ? ", " : "") + std::to_string(r.Progress[i]);
    out += "], \"final\": [" + std::to_string(r.FinalW) + ", " + std::to_string(r.FinalL) + "]},\n";
    out += ReadEndLine(r);
    out += " \"validCreator\": " + Bool(gEventList.ValidCreator);
    out += ",\n \"startTime\": " + Num(gEventList.StartTime);
    out +=
        ",\n \"acc\": [" + Bool(gAccXPresent) + ", " + Bool(gAccYPresent) + ", " + Bool(gAccZPresent) + "]";
    out += ",\n \"mission\": " + Mission(gMissionData);
    out += ",\n \"sensors\": [";
    // The head goes out here, and from now on the same string is reused for one sensor or event at
    // a time.
    std::fputs(out.c_str(), stdout);
    for (int i = 0; i < gSensorList.Count(); ++i) {
        const TSensor *s = gSensorList.GetItem(i);
        // Gives one sample as [time, value], or null when the index is out of range. A sensor
        // without samples asks for 0 and -1, and both come out as null.
        auto sample = [&](int k) {
            if (k < 0 || k >= s->Count())
                return std::string("null");
            std::string item = "[";
            item += Num(s->GetItem(k)->time);
            item += ", ";
            item += Single(s->GetItem(k)->xvalue);
            return item + "]";
        };
        out = std::string(i ? ",\n  " : "\n  ") + "{\"id\": " + std::to_string(s->ID) +
              ", \"name\": " + Str(s->Name) + ", \"count\": " + std::to_string(s->Count()) +
              ", \"first\": " + sample(0) + ", \"last\": " + sample(s->Count() - 1) + "}";
        std::fputs(out.c_str(), stdout);
    }
    std::fputs("],\n \"events\": [", stdout);
    for (int i = 0; i < gEventList.Count(); ++i) {
        const TEvent *e = gEventList.GetItem(i);
        double totMax = 0;
        double iotMax = 0;
        // The duration is calculated only for an event with samples; for an empty one both tot
        // values stay 0. The two maxima are declared inside the loop, so no event inherits the
        // previous one's.
        const double tot = e->Count() > 0 ? CalcEventToT(i, totMax) : 0;
        const double iot = CalcEventIoT(i, iotMax);
        out = std::string(i ? ",\n  " : "\n  ") + "{\"id\": " + std::to_string(e->ID) +
              ", \"count\": " + std::to_string(e->Count()) + ", \"start\": " + Num(e->GetStartTime()) +
              ", \"max\": " + Single(e->Max) + ", \"maxSingle\": " + Single(e->MaxSingle) +
              ", \"maxAxis\": " + Str(e->MaxAxis) + ", \"tot\": [" + Num(tot) + ", " + Num(totMax) +
              "], \"iot\": [" + Num(iot) + ", " + Num(iotMax) + "]}";
        std::fputs(out.c_str(), stdout);
    }
    std::fputs("]}\n", stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    // The option is recognised only in first place and with exactly four arguments, the program
    // name included. Any other arrangement ends at the usage message below.
    if (args.size() == 4 && args[1] == QLatin1String("--memory-budget")) {
        // The read's memory budget in MB, as the program's settings would set it.
        bool ok = false;
        const qint64 mb = args[2].toLongLong(&ok);
        if (!ok || mb <= 0) {
            std::fprintf(stderr, "qel-dump: bad memory budget\n");
            return 2;
        }
        // The budget is set before the thread is created, so the read cannot begin without it. An
        // argument of 64 gives 67108864 bytes.
        SetReadMemoryBudget(mb * 1024 * 1024);
        // Removing the option and its value leaves the program name and FILE, so one size check
        // serves both forms.
        args.remove(1, 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: qel-dump [--memory-budget MB] FILE\n");
        return 2;
    }
    try {
        Receiver receiver;
        // The QPointer turns null if the thread object is deleted while the loop runs, which makes
        // the test after exec() valid. Messages posted before exec() starts wait in the queue.
        QPointer<TReadFileThread> thread = new TReadFileThread(&receiver, args[1]);
        app.exec();
        if (thread)
            thread->wait(); // the globals are read only once the thread is done with them
        if (receiver.FinalCount != 1) {
            std::fprintf(stderr, "qel-dump: the read did not end with one final message\n");
            return 1;
        }
        Print(receiver);
        // Flushing first keeps the model ahead of the error line when both streams go to the same
        // place.
        std::fflush(stdout);
        // Only this limit turns a printed model into exit code 1. Other reads ending with WParam 2
        // exit with 0 and are recognised by the error text in readEnd.
        if (receiver.FinalW == 2 && receiver.FinalL == kQelMemoryLimit) {
            // The read refused a file too large for memory: the model above is what it read before.
            std::fprintf(stderr, "qel-dump: %s\n", qPrintable(gLastReadError));
            return 1;
        }
    } catch (const std::bad_alloc &) {
        // bad_alloc derives from std::exception, so this handler must stay before the general one.
        std::fprintf(stderr, "qel-dump: out of memory\n");
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qel-dump: %s\n", e.what());
        return 1;
    }
    return 0;
}
