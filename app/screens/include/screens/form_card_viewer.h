#pragma once
// Screen 33: one form card of the form book, a past race's header and its
// finishers. It shows a card by number, the cards found for a query (a
// horse's name, paged, newest last; "*" pages the whole book by card
// number), or the card its caller loaded into viewerCard(). From a row it
// answers the horse (16), trainer (36) or jockey (37); button 58 answers 900
// to replay the race; a card holding its race exports it to a race file.
//
// Arguments come from screenParams: horseQuery, cardNumber, cardLoaded,
// resultNumber, trainerFilter, listMode, fromRaceDay and raceRecord (a
// raceCardView to compare the rows with). Coming back through the history,
// its context brings the same card and page again.

#include <string>

#include "gui/screen_setup.h"

struct formCardView;

void buildFormCardViewer();
screenId updateFormCardViewer();

// The card the viewer shows; a caller that sets cardLoaded fills it first.
formCardView& viewerCard();
// No row of the next card shown stands out as the searched horse's.
void clearViewerHighlight();

// The race file name the export offers: day-month-year of the date given,
// distance, race type, prize and runners, e.g. "27-12-2026_6f_Maiden_£4000_(9)".
std::string exportRaceName(const formCardView& card, int day, int month, int year);
// A typed name made safe as a file name in the export folder: letters,
// digits, blanks and "-_.()" are kept, everything else (separators
// included) dropped; empty when nothing or only dots remain.
std::string safeExportName(const char* typed);
