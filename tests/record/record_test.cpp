/*
 * Checks that the record kept while a game is played replays through every state that game passed,
 * that records survive their byte encoding unchanged, and that records which are cut, altered or
 * malformed are refused. WatchingRecorder stands between the game and a Recorder: it passes each
 * event on and first takes a text snapshot of the state each action met. RecordedPlay wires it
 * into a SelfPlay, so every played game yields its record, its results and those snapshots.
 * describe renders a state as comparable text. The encoding tests pin the exact byte layout and
 * match each decoder error to a damage made by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/human.h"
#include "record/game_record.h"
#include "record/recorder.h"
#include "record/replay.h"
#include "selfplay/selfplay.h"

namespace kez::record {
namespace {

// The state a game is in, as text: every card's place and every field the rules read or
// write. The controls' selection (raised card, hint) is left out: the human raises a card
// before putting it, and the record holds the put.
// Tallies are told as what this game added to `base`: a session's earlier games are not
// part of the record.
std::string describe(const GameState& s, const std::array<RatingRecord, kSeatCount + 1>& base = {}) {
    std::ostringstream out;
    out << "cards";
    // Cards are listed in order from 1 to kCardCount, so two states that differ in any card's
    // place give different text.
    for (int c = 1; c <= kCardCount; ++c) out << ' ' << s.cardLoc[c];
    out << "\nturn " << s.whoseTurn << " direction " << s.direction << " penalty " << s.drawPenalty << " skips "
        << s.skipCount << " reverses " << s.reverseCount << " over " << s.gameOver << " mayDraw " << s.mayDraw
        << " maySelect " << s.maySelect << " action '" << kez::actionCaption(s.phase).source << "' deal " << s.cardsToDeal << " rated "
        << s.ratedMode << "\nput";
    for (Card c : s.putThisTurn) out << ' ' << c;
    // Each tally is the difference from base. A replay's state is described with the default zero
    // base, so the recorded and replayed texts match only when the recording side subtracts the
    // tallies the session had before this game.
    for (int seat = 1; seat <= kSeatCount; ++seat) {
        const RatingRecord& t = s.seatTally[seat];
        const RatingRecord& b = base[seat];
        out << "\nseat " << seat << " '" << s.playerName[seat] << "' playing " << s.stillPlaying[seat] << " placing "
            << s.placing[seat] << " tally " << t.winCount - b.winCount << '/' << t.secCount - b.secCount << '/'
            << t.thirdCount - b.thirdCount << '/' << t.loseCount - b.loseCount << '/' << t.cardPoint - b.cardPoint;
    }
    return out.str();
}

// Records the game as the recorder does and keeps the state each action met.
class WatchingRecorder final : public Chronicle {
public:
    // This keeps a pointer, not a copy, because the game goes on changing the state; each later
    // action describes it as it is at that moment. The starting tallies are copied because the
    // state's own tallies change as the game is played.
    void started(const GameState& state) override {
        state_ = &state;
        base_ = state.seatTally;
        // Clearing here means the lists hold only the current game when the watcher is reused for
        // the next one.
        states.clear();
        drawsBefore.clear();
        recorder.started(state);
    }
    void humanAction(HumanAction step, Card card) override {
        // The snapshot is taken before the action reaches the recorder, so states[k] is the state
        // action k met. drawsBefore[k] counts the draws made before that action, which is how a
        // record is later cut after k actions.
        states.push_back(describe(*state_, base_));
        drawsBefore.push_back(recorder.record().draws.size());
        recorder.humanAction(step, card);
    }
    void computerMove(Seat seat, const ComputerMove& move) override {
        states.push_back(describe(*state_, base_));
        drawsBefore.push_back(recorder.record().draws.size());
        recorder.computerMove(seat, move);
    }
    // Draws and the end of the game add no snapshot, since only actions are compared state by
    // state.
    void drawn(Card card) override { recorder.drawn(card); }
    void ended(const GameState& state) override { recorder.ended(state); }

    Recorder recorder;
    std::vector<std::string> states;
    std::vector<std::size_t> drawsBefore;  // the draws recorded when each action came

private:
    const GameState* state_ = nullptr;
    std::array<RatingRecord, kSeatCount + 1> base_{};
};

// Everything a test needs from one game is copied out here, because the watcher's lists are
// cleared when the next game starts.
struct Played {
    GameRecord record;
    SeatResults results;
    std::vector<std::string> states;
    std::vector<std::size_t> drawsBefore;
    selfplay::GameResult game;
};

class RecordedPlay {
public:
    // The chronicle must be set in the options before SelfPlay is built from them. The optional
    // delays that construction until this point.
    explicit RecordedPlay(selfplay::Options options) : options_(options) {
        options_.chronicle = &watcher_;
        selfPlay_.emplace(options_);
    }
    // Plays game number `number` and copies the record, results and snapshots before a later call
    // overwrites them.
    Played play(int number) {
        Played out;
        out.game = selfPlay_->play(number);
        out.record = watcher_.recorder.record();
        out.results = watcher_.recorder.results();
        out.states = watcher_.states;
        out.drawsBefore = watcher_.drawsBefore;
        return out;
    }

private:
    WatchingRecorder watcher_;
    selfplay::Options options_;
    std::optional<selfplay::SelfPlay> selfPlay_;
};

void expectFaithfulReplay(const Played& played, int number) {
    std::vector<std::string> replayed;
    // The callback is meant to run once for each action, with the state before it, so its list can
    // be compared with the watcher's entry by entry.
    const ReplayResult r =
        replayRecord(played.record, [&](std::size_t, const GameState& s) { replayed.push_back(describe(s)); });
    ASSERT_TRUE(r.faithful) << "game " << number << ": " << r.problem;
    EXPECT_TRUE(r.ended) << "game " << number;
    EXPECT_EQ(r.actionsReplayed, played.record.actions.size());
    ASSERT_EQ(replayed.size(), played.states.size()) << "game " << number;
    // ASSERT stops at the first differing state, since every state after it would differ too.
    for (std::size_t k = 0; k < replayed.size(); ++k)
        ASSERT_EQ(replayed[k], played.states[k]) << "game " << number << ", before action " << k;
    EXPECT_EQ(r.results, played.results) << "game " << number;
    // The placings are also checked against self-play's own result, not only against the results
    // the recorder computed.
    for (int seat = 1; seat <= kSeatCount; ++seat) EXPECT_EQ(r.results.placing[seat], played.game.placing[seat]);
}

// Whole games, rated and unrated, with the human's side mixing random legal actions with
// the card choice: the replay meets every state the game had before each action, and ends
// with the same placings and card points.
TEST(Replay, ReproducesEveryStateOfSelfPlayGames) {
    selfplay::Options options;
    options.seed = 11;
    RecordedPlay play(options);
    int rated = 0, unrated = 0;
    // After the first game that fails fatally, the return ends the loop instead of repeating the
    // failure for later games.
    for (int g = 1; g <= 120; ++g) {
        const Played played = play.play(g);
        ASSERT_TRUE(played.game.ended) << g;
        ASSERT_FALSE(played.states.empty());
        (played.record.ratedMode == 1 ? rated : unrated) += 1;
        expectFaithfulReplay(played, g);
        if (HasFatalFailure()) return;
    }
    // Both kinds of game were among them.
    EXPECT_GT(rated, 30);
    EXPECT_GT(unrated, 30);
}

// The Strong player decides by its own simulations; its moves replay from the record alone.
TEST(Replay, ReproducesGamesWithStrongSeats) {
    selfplay::Options options;
    options.seed = 5;
    options.players.strength[1] = Strength::Strong;
    options.players.strength[3] = Strength::Strong;
    // A small rollout count keeps the four games quick.
    options.players.strong.rollouts = 8;
    RecordedPlay play(options);
    for (int g = 1; g <= 4; ++g) {
        expectFaithfulReplay(play.play(g), g);
        if (HasFatalFailure()) return;
    }
}

TEST(Replay, RecordsSurviveEncodingUnchanged) {
    selfplay::Options options;
    options.seed = 3;
    RecordedPlay play(options);
    for (int g = 1; g <= 60; ++g) {
        const Played played = play.play(g);
        // Each of 60 records must go to bytes and back with no error and compare equal to the
        // original.
        const std::vector<std::uint8_t> bytes = encodeRecord(played.record);
        const DecodedRecord back = decodeRecord(bytes);
        ASSERT_TRUE(back.ok()) << g << ": " << recordErrorText(back.error);
        ASSERT_EQ(back.record, played.record) << g;
    }
}

// A record cut after any action, as an unfinished game is stored, replays faithfully up to
// there and leaves the table as the game had it when the next action came.
TEST(Replay, AnUnfinishedRecordStopsWhereItWasCut) {
    selfplay::Options options;
    options.seed = 21;
    RecordedPlay play(options);
    const Played played = play.play(4);
    const std::size_t total = played.record.actions.size();
    ASSERT_GT(total, 10u);
    // The record is cut after the first action, after a third, after half, and before the last
    // action. drawsBefore[cut] keeps just the draws made before action `cut`, so the shortened
    // record is consistent with itself. Replaying it should leave states[cut], the state that
    // action met.
    for (std::size_t cut : {std::size_t{1}, total / 3, total / 2, total - 1}) {
        GameRecord partial = played.record;
        partial.actions.resize(cut);
        partial.draws.resize(played.drawsBefore[cut]);
        const ReplayResult r = replayRecord(partial);
        ASSERT_TRUE(r.faithful) << "cut " << cut << ": " << r.problem;
        EXPECT_FALSE(r.ended);
        EXPECT_EQ(r.actionsReplayed, cut);
        EXPECT_EQ(describe(r.state), played.states[cut]) << "cut " << cut;
    }
    // Draws the kept actions never made are a record that does not fit its actions.
    GameRecord overfull = played.record;
    overfull.actions.resize(total / 2);
    // This keeps one draw more than the kept actions made, which must make the record unfaithful.
    overfull.draws.resize(played.drawsBefore[total / 2] + 1);
    EXPECT_FALSE(replayRecord(overfull).faithful);
}

// A record whose contents disagree with the rules is told apart, never replayed as if fine.
TEST(Replay, ARecordThatDisagreesWithTheRulesIsNotFaithful) {
    selfplay::Options options;
    options.seed = 8;
    RecordedPlay play(options);
    const Played played = play.play(2);
    const GameRecord& good = played.record;
    ASSERT_TRUE(replayRecord(good).faithful);

    struct Case {
        const char* what;
        std::function<void(GameRecord&)> spoil;
    };
    // Each case spoils one thing in a copy of a good record. A case passes if the replay is
    // refused, or if it ends with results other than the game's.
    const Case cases[] = {
        {"a dealt card twice", [](GameRecord& r) { r.draws[1] = r.draws[0]; }},
        {"a draw missing", [](GameRecord& r) { r.draws.pop_back(); }},
        {"a draw too many", [](GameRecord& r) { r.draws.push_back(r.draws.back()); }},
        {"the first action missing", [](GameRecord& r) { r.actions.erase(r.actions.begin()); }},
        {"an action in the middle missing", [](GameRecord& r) {
             r.actions.erase(r.actions.begin() + static_cast<std::ptrdiff_t>(r.actions.size() / 2));
         }},
        {"seats swapped", [](GameRecord& r) {
             auto it = std::find_if(r.actions.begin(), r.actions.end(), [](const RecordedAction& a) { return a.seat > 1; });
             // The seat of the first action by a seat above 1 is switched between 2 and 3.
             it->seat = it->seat == 2 ? 3 : 2;
         }},
        {"a card not in the hand", [](GameRecord& r) {
             auto it = std::find_if(r.actions.begin(), r.actions.end(), [](const RecordedAction& a) { return a.seat > 1 && !a.move.cards.empty(); });
             it->move.cards[0] = r.draws[0];  // a card of seat 1's deal
         }},
        {"another first seat", [](GameRecord& r) { r.firstSeat = r.firstSeat == 1 ? 2 : 1; r.firstTurnIndex = static_cast<std::int16_t>(r.firstSeat - 1); }},
    };
    for (const Case& c : cases) {
        GameRecord spoilt = good;
        c.spoil(spoilt);
        const ReplayResult r = replayRecord(spoilt);
        // When the replay is refused, it must also say why.
        EXPECT_TRUE(!r.faithful || r.results != played.results) << c.what;
        if (!r.faithful) {
            EXPECT_FALSE(r.problem.empty()) << c.what;
        }
    }
}

// --- the encoding ---

GameRecord smallRecord() {
    // A small record whose exact bytes are spelled out in the test below: fourteen draws, eight
    // actions, and names for seats 1 to 4 with seat 4's name empty.
    GameRecord r;
    r.ratedMode = 2;
    r.firstTurnIndex = 4;
    r.firstSeat = 3;
    r.dealIndex = 0;
    r.directionIndex = 1;
    r.names = {"", "Ann", "AI buddy 2", "B", ""};
    r.draws = {1, 2, 3, 21, 22, 23, 41, 42, 43, 61, 62, 63, 5, 88};
    r.actions = {RecordedAction::human(HumanAction::Go), RecordedAction::computer(3, {MoveKind::ColourPlay, {43}}),
                 RecordedAction::computer(4, {MoveKind::DrawOne, {}}), RecordedAction::human(HumanAction::Put, 3),
                 RecordedAction::human(HumanAction::NextTurn), RecordedAction::computer(2, {MoveKind::MultiPlay, {21, 22}}),
                 RecordedAction::human(HumanAction::Take), RecordedAction::human(HumanAction::ConfirmTake)};
    return r;
}

// The layout is what files written today hold; a change to it must come with a new version.
TEST(RecordEncoding, SmallRecordHasItsExactBytes) {
    const std::vector<std::uint8_t> bytes = encodeRecord(smallRecord());
    const std::vector<std::uint8_t> body = {
        'K', 'Z', 'R', 1,
        0x48,  // unrated, 3 cards, anticlockwise, first turn at random
        3,     // seat 3 moved first
        3, 'A', 'n', 'n', 10, 'A', 'I', ' ', 'b', 'u', 'd', 'd', 'y', ' ', '2', 1, 'B', 0,
        14, 1, 2, 3, 21, 22, 23, 41, 42, 43, 61, 62, 63, 5, 88,
        8, 0x60, 0x8C, 1, 43, 0x96, 3, 0x62, 0x83, 2, 21, 22, 0x63, 0x64};
    // The encoding is the body followed by a 4-byte checksum computed over the body alone.
    ASSERT_EQ(bytes.size(), body.size() + 4);
    EXPECT_TRUE(std::equal(body.begin(), body.end(), bytes.begin()));
    const std::uint32_t sum = crc32(body);
    // The checksum is stored lowest byte first: byte k is the sum shifted right by 8k.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(bytes[body.size() + k], static_cast<std::uint8_t>(sum >> (8 * k)));
    EXPECT_EQ(decodeRecord(bytes).record, smallRecord());
}

// A shared table: persons at seats other than 1, seat 1 played by the computer for a while, and
// the changes of who plays. Such a record needs version 2 and its own codes, exactly these.
TEST(RecordEncoding, SharedTableRecordHasItsExactBytes) {
    GameRecord r = smallRecord();
    r.actions = {RecordedAction::playedBy(3, true), RecordedAction::person(3, HumanAction::Put, 43),
                 RecordedAction::person(3, HumanAction::NextTurn), RecordedAction::computer(4, {MoveKind::DrawOne, {}}),
                 RecordedAction::playedBy(1, false), RecordedAction::computer(1, {MoveKind::ColourPlay, {3}}),
                 RecordedAction::person(2, HumanAction::Take), RecordedAction::person(2, HumanAction::ConfirmTake),
                 RecordedAction::playedBy(1, true)};
    // Only the actions differ from smallRecord. These shared-table actions raise the version byte
    // to 2.
    const std::vector<std::uint8_t> bytes = encodeRecord(r);
    // The header, names and draws take 39 bytes, as in smallRecord, and the checksum takes the
    // last 4. Being longer than 44 bytes guarantees the version byte and the action slice below
    // exist.
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(bytes[3], 2);
    const std::vector<std::uint8_t> actions(bytes.begin() + 39, bytes.end() - 4);
    const std::vector<std::uint8_t> expected = {9,    0x6B, 0x73, 43,   0x73, 0x62, 0x96, 0x79, 0x9C,
                                                1,    3,    0x72, 0x63, 0x72, 0x64, 0x69};
    EXPECT_EQ(actions, expected);
    const DecodedRecord d = decodeRecord(bytes);
    EXPECT_EQ(d.error, RecordError::None) << recordErrorText(d.error);
    EXPECT_EQ(d.record, r);
}

TEST(RecordEncoding, Crc32OfAKnownText) {
    const std::string text = "123456789";  // the check value every CRC-32 catalogue gives
    EXPECT_EQ(crc32(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())), 0xCBF43926u);
}

// Bytes with a valid checksum again, so the decoder's own checks are what refuse them.
std::vector<std::uint8_t> resealed(std::vector<std::uint8_t> bytes) {
    // Drops the old checksum, computes a new one over what is left, and appends it lowest byte
    // first.
    bytes.resize(bytes.size() - 4);
    const std::uint32_t sum = crc32(bytes);
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * k)));
    return bytes;
}

TEST(RecordEncoding, DamageStopsWithItsError) {
    const std::vector<std::uint8_t> good = encodeRecord(smallRecord());
    // Offsets in the small record's layout above.
    constexpr std::size_t options = 4, seat = 5, firstName = 6, drawCount = 24, firstDraw = 25, secondDraw = 26,
                          actionCount = 39, firstAction = 40;
    struct Case {
        const char* what;
        std::function<std::vector<std::uint8_t>()> bytes;
        RecordError expected;
    };
    // Copies the good bytes, sets one byte and reseals them, so the failure must come from the
    // decoder's own checks.
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        b[at] = value;
        return resealed(b);
    };
    const Case cases[] = {
        {"nothing", [] { return std::vector<std::uint8_t>{}; }, RecordError::Truncated},
        {"the mark only", [] { return std::vector<std::uint8_t>{'K', 'Z', 'R'}; }, RecordError::Truncated},
        {"another file", [] { return std::vector<std::uint8_t>{'P', 'K', 3, 4, 0, 0, 0, 0, 0}; }, RecordError::NotARecord},
        {"a later version", [&] { return changed(3, kRecordVersion + 1); }, RecordError::NewerVersion},
        {"version 0", [&] { return changed(3, 0); }, RecordError::NotARecord},
        {"deal index 3", [&] { return changed(options, 0x46); }, RecordError::BadOptions},
        {"first turn index 5", [&] { return changed(options, 0x58); }, RecordError::BadOptions},
        {"the unused option bit", [&] { return changed(options, 0xC8); }, RecordError::BadOptions},
        {"seat 0", [&] { return changed(seat, 0); }, RecordError::BadOptions},
        {"seat 5", [&] { return changed(seat, 5); }, RecordError::BadOptions},
        {"a chosen first seat that did not move first", [&] { return changed(options, 0x08); }, RecordError::BadOptions},
        {"a name past the end", [&] { return changed(firstName, 0x7F); }, RecordError::Truncated},
        {"a name longer than any", [&] {
             std::vector<std::uint8_t> b(good.begin(), good.begin() + firstName);
             // As a varint, 0x81 carries the low seven bits, 1, and sets the high bit for more.
             // 0x08 then adds 8 × 128, giving 1025.
             b.push_back(0x81);  // varint 1025
             b.push_back(0x08);
             b.insert(b.end(), 1025, 'x');
             // The original length byte is left out, and the rest of the record follows unchanged.
             b.insert(b.end(), good.begin() + firstName + 1, good.end());
             return resealed(b);
         }, RecordError::BadName},
        {"a huge draw count", [&] { return changed(drawCount, 0xFF); }, RecordError::Truncated},
        {"a count in more bytes than it needs", [&] {
             std::vector<std::uint8_t> b = good;
             // The value is still 14, but written in two bytes where one is enough.
             b[drawCount] = 14 | 0x80;
             b.insert(b.begin() + drawCount + 1, 0x00);
             return resealed(b);
         }, RecordError::BadCount},
        {"a count in five bytes", [&] {
             std::vector<std::uint8_t> b = good;
             // This again writes 14 (0x8E is 14 with the high bit set), but spread over five
             // bytes.
             b[drawCount] = 0x8E;
             b.insert(b.begin() + drawCount + 1, {0x80, 0x80, 0x80, 0x00});
             return resealed(b);
         }, RecordError::BadCount},
        {"card 0", [&] { return changed(firstDraw, 0); }, RecordError::BadCard},
        {"card 89", [&] { return changed(firstDraw, 89); }, RecordError::BadCard},
        {"a dealt card twice", [&] { return changed(secondDraw, 1); }, RecordError::BadCard},
        {"an action count past the end", [&] { return changed(actionCount, 60); }, RecordError::Truncated},
        {"human step code 0x65", [&] { return changed(firstAction, 0x65); }, RecordError::BadAction},
        {"the put code without a card", [&] { return changed(firstAction, 0x60 + 1); }, RecordError::BadAction},
        {"a code between cards and steps", [&] { return changed(firstAction, 0x59); }, RecordError::BadAction},
        {"seat 5's move", [&] { return changed(firstAction, 0x98); }, RecordError::BadAction},
        {"a shared table's step in a version 1 record", [&] { return changed(firstAction, 0x72); }, RecordError::BadAction},
        {"a change of player in a version 1 record", [&] { return changed(firstAction, 0x69); }, RecordError::BadAction},
        {"a version 2 record that version 1 holds", [&] { return changed(3, 2); }, RecordError::BadAction},
        {"move kind 7", [&] { return changed(firstAction, 0x87); }, RecordError::BadAction},
        {"a move of no cards", [&] { return changed(firstAction + 2, 0); }, RecordError::BadAction},
        {"one byte more", [&] {
             std::vector<std::uint8_t> b = good;
             b.insert(b.end() - 4, 0x60);
             return resealed(b);
         }, RecordError::TrailingBytes},
        {"a changed byte without a new checksum", [&] {
             std::vector<std::uint8_t> b = good;
             // The byte is changed without resealing, so the checksum no longer matches.
             b[firstDraw] = 4;
             return b;
         }, RecordError::BadChecksum},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes = c.bytes();
        const DecodedRecord d = decodeRecord(bytes);
        EXPECT_EQ(d.error, c.expected) << c.what << ": got " << recordErrorText(d.error);
        // Whatever the damage, the offset the decoder reports stays within the bytes it was given.
        EXPECT_LE(d.offset, bytes.size()) << c.what;
        EXPECT_EQ(d.record, GameRecord{}) << c.what << ": a refused record hands out nothing";
    }
}

// Every prefix and every single changed byte of real records is refused, never read past.
TEST(RecordEncoding, EveryCutAndEveryChangedByteIsRefused) {
    // For three real records, every prefix (the empty one included) and every single byte flipped
    // with 0x24 must fail to decode.
    selfplay::Options options;
    options.seed = 17;
    RecordedPlay play(options);
    for (int g = 1; g <= 3; ++g) {
        const std::vector<std::uint8_t> good = encodeRecord(play.play(g).record);
        for (std::size_t n = 0; n < good.size(); ++n) {
            // A copy of exactly n bytes: the sanitizer build sees any read past them.
            const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_FALSE(decodeRecord(cut).ok()) << "game " << g << " cut at " << n;
        }
        for (std::size_t at = 0; at < good.size(); ++at) {
            std::vector<std::uint8_t> bad = good;
            bad[at] ^= 0x24;
            EXPECT_FALSE(decodeRecord(bad).ok()) << "game " << g << " byte " << at;
        }
    }
}

}  // namespace
}  // namespace kez::record
