#include "app/navigator/NavigatorState.h"

#include "datafile/uGlobalSharedVariables.h"

bool gNavigatorWholeRange = false;
double gNavigatorSavedStart = 0.0;
double gNavigatorSavedEnd = 0.0;
bool gBandMovedBySelection = false;
double gBandFilterStart = -1.0;
double gBandFilterEnd = -1.0;

int gShockPointWidth = 4;
int gShockPointHeight = 4;
int gAbsorberPointWidth = 8;
int gAbsorberPointHeight = 8;
QColor gAbsorberColor = QColor(0xFF, 0xFF, 0x00);

qel::TAbsorptionState gAbsorptionState;
std::vector<bool> &gPointVisible = gAbsorptionState.pointVisible;
std::vector<bool> &gPointIsAbsorber = gAbsorptionState.pointIsAbsorber;
std::vector<qel::TAbsorbedList> &gAbsorbedLists = gAbsorptionState.absorbedLists;

QElapsedTimer gEventsCursorWatch;

const qel::TIdSet &FilteredEventIdSet()
{
    // A copy of the list shares its data until either side changes: while the copy and the list still
    // share, the set made from the copy is the list's.
    static QList<int> source;
    static qel::TIdSet set;
    static bool made = false;
    if (!made || !source.isSharedWith(gFilteredEventIDs) || source.size() != gFilteredEventIDs.size()) {
        source = gFilteredEventIDs;
        set = qel::TIdSet(std::span<const int>(source.constData(), size_t(source.size())));
        made = true;
    }
    return set;
}
