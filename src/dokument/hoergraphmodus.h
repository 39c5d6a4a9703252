#pragma once
// The audio graph as a sound file:
//   tafelgrafix --audiograph AUSGABE.wav [--bereich XMIN XMAX YMIN YMAX] [--datei DOK [--abschnitt N]]
//                            [TERMZEILE ...]
// writes what "Graph anhören" plays for the first term row that can be heard: 3 s, 16-bit PCM,
// 44.1 kHz, stereo. The document is loaded first, the term lines go into the rows after its last
// row, --bereich applies last.

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "arith/bruch.h"
#include "dokument/dokumentdatei.h"

class TFkt;
class TTerme;
class TTermModell;
struct THoergraph;

struct THoergraphAuftrag {
    std::string datei;
    bool mitBereich = false;
    Extended bereich[4] = {0, 0, 0, 0};  // xMin, xMax, yMin, yMax
    std::vector<std::string> zeilen;
    TDokumentOptionen dokument;
    // Loads the document into the term list; empty: a fresh document.
    std::function<bool(TTermModell&)> laden;
};

std::string HoergraphAufruf();
// False with a message when the output is not a .wav file.
bool HoergraphAuftragPruefen(const THoergraphAuftrag& auftrag, std::string& fehler);
// Writes the sound as a WAV file through the atomic writer; false with a message that names the
// file and the cause.
bool HoergraphSchreiben(const std::string& datei, const THoergraph& klang, std::string& fehler);
// Returns 0; 1 when the document could not be read or the file not written; 2 when no row can be
// heard. Messages go to `err`.
int HoergraphAusgeben(const THoergraphAuftrag& auftrag, TTerme& dok, TFkt& fkt, std::ostream& err);
// The mode on a fresh document and engine.
int HoergraphModus(THoergraphAuftrag auftrag, std::ostream& err);
