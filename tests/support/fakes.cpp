/*
 * Test doubles for the table, pacing and prompts. RecordingTable logs each UI call as a text line
 * such as "visible imgCard1 0 1", so tests can compare or filter the calls. ManualPacer holds
 * suspended handles until a test releases them one at a time. ScriptedPrompter records each
 * message and answers from a queue.
 */
#include "fakes.h"

#include <array>

namespace kez::test {

std::string elementName(Element e) {
    // The array is indexed by the Element's value, so its order must match the enum's, and .at
    // throws for any value past the 32 names.
    static const std::array<const char*, 32> names{
        "imgCard1", "imgCard2", "imgCard3", "imgCard4", "imgShowCase", "Shape1", "imgDeck", "lblDeckCount",
        "imgSC", "imgColek", "lblName", "imgArrow", "imgDirection", "lblHiLite", "imgHilite", "imgKez", "imgEmo",
        "imgAiding", "lblBilColek", "redLine", "imgPrize", "Label1", "lblGameOver", "lblRatedLit", "shpRatedLit",
        "cmdPut", "cmdAction", "statusBar", "frmShuffle", "timRated", "mnuCancel", "mnuNew"};
    return names.at(static_cast<std::size_t>(e));
}

namespace {
std::string head(const char* op, Element e, int i) {
    return std::string(op) + " " + elementName(e) + " " + std::to_string(i);
}
}  // namespace

void RecordingTable::setVisible(Element e, int i, bool v) { log(head("visible", e, i) + (v ? " 1" : " 0")); }
void RecordingTable::setEnabled(Element e, int i, bool v) { log(head("enabled", e, i) + (v ? " 1" : " 0")); }
void RecordingTable::setCaption(Element e, int i, const Phrase& t) { log(head("caption", e, i) + " " + t.english()); }
void RecordingTable::setPicture(Element e, int i, const std::string& f) { log(head("picture", e, i) + " " + f); }
void RecordingTable::setTransparent(Element e, int i, bool t) { log(head("transparent", e, i) + (t ? " 1" : " 0")); }
void RecordingTable::setBackColour(Element e, int i, Rgb c) {
    log(head("colour", e, i) + " " + std::to_string(c.red) + "," + std::to_string(c.green) + "," +
        std::to_string(c.blue));
}

// Passing the size of calls taken earlier as from limits the result to calls made since then.
// rfind at position 0 is a prefix test.
std::vector<std::string> RecordingTable::matching(const std::string& prefix, std::size_t from) const {
    std::vector<std::string> out;
    for (std::size_t k = from; k < calls.size(); ++k)
        if (calls[k].rfind(prefix, 0) == 0) out.push_back(calls[k]);
    return out;
}

bool ManualPacer::releaseOne() {
    if (pending.empty()) return false;
    // The handle leaves the queue before it resumes, so anything the resumed code queues lands
    // behind the remaining handles and is not removed here.
    auto h = pending.front();
    pending.pop_front();
    h.resume();
    return true;
}

Answer ScriptedPrompter::ask(const Message& m) {
    asked.push_back(m);
    if (!answers.empty()) {
        Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Once the script runs out, each question gets the agreeing answer: Yes for a yes/no prompt
    // and Ok otherwise.
    return m.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
}

}  // namespace kez::test
