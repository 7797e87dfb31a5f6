// The protocol's text form: every message reads back as it was written, names with any
// character survive, and what is not a message of the protocol reads as nothing.
#include <gtest/gtest.h>

#include "net/protocol.h"
#include "net/view.h"

namespace kez::net {
namespace {

// Builds one update that strains the text form: names with quotes, a backslash, a tab and a
// non-ASCII letter, a negative card point, and five events of different kinds. Each call builds it
// afresh, so the test compares decoded values with an equal but separate update.
Update sampleUpdate() {
    Update u;
    u.events = {{1, EventKind::Started, 0, 0, 0}, {2, EventKind::Laid, 3, 17, 0}, {3, EventKind::Took, 2, 0, 0},
                {4, EventKind::Out, 1, 0, 1}, {5, EventKind::Refill, 0, 0, 40}};
    SeatView& v = u.view;
    v.seat = 2;
    v.started = true;
    // The quotes and the backslash have to be escaped in the text and come back as they were.
    v.players[1] = {"Ann \"the\" \\ best", true, true, false};
    v.players[2] = {"Zoë", true, false, true};
    v.players[3] = {"AI buddy 3", false, false, true};
    // acceptableName refuses a tab, but an update must still carry such a name unchanged.
    v.players[4] = {"tab\there", true, true, false};
    v.hand = {3, 19, 44};
    v.taken = {44};
    v.handCount = {0, 5, 3, 7, 0};
    v.deckCount = 51;
    v.showCase = 8;
    v.active = 17;
    v.passive = {16};
    v.putThisTurn = {16, 17};
    v.played = {1, 2, 77};
    v.whoseTurn = 3;
    v.direction = 2;
    v.drawPenalty = 4;
    v.phase = TurnPhase::CardsLaid;
    v.maySelect = true;
    v.toAct = true;
    v.step = 123;
    v.secondsLeft = 17;
    // These per-seat lists have five entries each, like handCount.
    v.stillPlaying = {false, false, true, true, true};
    v.placing = {0, 1, 0, 0, 0};
    v.cardPoints = {0, 45, -3, 0, 0};
    u.snapshot = true;
    return u;
}

// Each message is encoded, decoded and encoded again, and both texts must match. For Update and
// Illegal the decoded value is also compared with the source, so a field the encoder leaves out
// would be caught even though the two texts agree.
TEST(Codec, EveryServerMessageReadsBackAsWritten) {
    // The phrase holds two arguments of different kinds, one verbatim text and one further phrase,
    // so both kinds must survive the encoding.
    Phrase reason = KEZ_PHRASE("Game", "You cannot put %1 on %2.");
    reason.arg(Phrase::verbatim("Red 7")).arg(KEZ_PHRASE("Game", "Blue Skip"));
    const ServerMessage messages[] = {
        Welcome{"7KQ2M-XW4PA", 3, "TOKEN123", false, TableOptions{Strength::Strong, 0, 30, 2, 1}},
        Refused{Refusal::TableFull, kProtocolVersion},
        Illegal{reason},
        sampleUpdate(),
        GameRecordMessage{{0x4b, 0x5a, 0x52, 0x01, 0x00, 0xff}},
        Closing{"server stopping"},
    };
    for (const ServerMessage& m : messages) {
        const std::string text = encode(m);
        const auto back = decodeServer(text);
        // This stops the test at the first message that fails to decode and prints its text. The
        // dereferences of back below depend on it.
        ASSERT_TRUE(back.has_value()) << text;
        EXPECT_EQ(encode(*back), text);
        if (const auto* u = std::get_if<Update>(&*back)) {
            EXPECT_EQ(u->view, sampleUpdate().view);
            EXPECT_EQ(u->events, sampleUpdate().events);
        }
        if (const auto* i = std::get_if<Illegal>(&*back)) {
            EXPECT_EQ(i->reason, reason);
        }
    }
}

TEST(Codec, EveryPlayerMessageReadsBackAsWritten) {
    const ClientMessage messages[] = {
        Create{kProtocolVersion, "Ann", "pw", TableOptions{Strength::Normal, 2, 0, 0, 0}},
        Join{kProtocolVersion, "7KQ2M-XW4PA", "Bo", ""},
        Resume{kProtocolVersion, "7KQ2M-XW4PA", "TOKEN", 42},
        StartGame{}, RemoveSeat{3}, PutCard{88}, TakeCards{}, EndTurn{}, ConfirmTake{}, Leave{},
    };
    for (const ClientMessage& m : messages) {
        const std::string text = encode(m);
        const auto back = decodeClient(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Several messages carry no fields, such as StartGame, TakeCards and EndTurn. Comparing
        // the variant index makes sure each one comes back as the alternative that was written.
        EXPECT_EQ(back->index(), m.index()) << text;
        EXPECT_EQ(encode(*back), text);
    }
}

// Every case must be refused. They cover text that is not an object, a missing type or field, a
// card of 0, 89, a string or a fraction, seat 5, an unknown type, a join without its password,
// options with an unknown strength or speed 9, and text cut off before its closing brace.
TEST(Codec, WhatIsNotAMessageReadsAsNothing) {
    const char* cases[] = {
        "",
        "null",
        "[]",
        "{}",
        "{\"type\":\"put\"}",
        "{\"type\":\"put\",\"card\":0}",
        "{\"type\":\"put\",\"card\":89}",
        "{\"type\":\"put\",\"card\":\"7\"}",
        "{\"type\":\"put\",\"card\":7.5}",
        "{\"type\":\"remove\",\"seat\":5}",
        "{\"type\":\"fly\"}",
        "{\"type\":\"join\",\"version\":1,\"table\":\"X\",\"name\":\"Bo\"}",
        "{\"type\":\"create\",\"version\":1,\"name\":\"A\",\"password\":\"\",\"options\":{\"computers\":\"godlike\",\"speed\":2,\"turnLimit\":0,\"deal\":0,\"direction\":0}}",
        "{\"type\":\"create\",\"version\":1,\"name\":\"A\",\"password\":\"\",\"options\":{\"computers\":\"normal\",\"speed\":9,\"turnLimit\":0,\"deal\":0,\"direction\":0}}",
        "{\"type\":\"put\",\"card\":7",
    };
    for (const char* text : cases) EXPECT_FALSE(decodeClient(text).has_value()) << text;
    // The password alone is kMaxClientMessageBytes long, so the whole text is over the limit and
    // is refused however well formed its fields are.
    const std::string tooLong = "{\"type\":\"join\",\"version\":1,\"table\":\"X\",\"name\":\"Bo\",\"password\":\"" +
                                std::string(kMaxClientMessageBytes, 'x') + "\"}";
    EXPECT_FALSE(decodeClient(tooLong).has_value());
    // A server's update with a card out of range, or a hand of another length than the table's.
    std::string update = encode(sampleUpdate());
    // The replacement covers exactly the 9 characters of "hand":[3 and swaps the hand's first card
    // 3 for 99, a card outside the range.
    const std::string bad = update.replace(update.find("\"hand\":[3"), 9, "\"hand\":[99");
    EXPECT_FALSE(decodeServer(bad).has_value());
}

TEST(Codec, AnotherVersionIsReadAsFarAsItsNumber) {
    // versionOf reads only the version field. A join from a later protocol and an unknown type
    // both give their number, and text that is not JSON gives 0.
    EXPECT_EQ(versionOf(encode(Join{kProtocolVersion + 3, "X", "Bo", ""})), kProtocolVersion + 3);
    EXPECT_EQ(versionOf("{\"type\":\"hello\",\"version\":7,\"whatever\":[1,2]}"), 7);
    EXPECT_EQ(versionOf("not json"), 0);
}

// A name is accepted if it is not empty and no longer than kMaxNameLength, with spaces and
// accented letters allowed. A tab, a slash, or bytes that are not UTF-8 make it unacceptable.
TEST(Codec, NamesAreScreenNames) {
    EXPECT_TRUE(acceptableName("Ann"));
    EXPECT_TRUE(acceptableName("Zoë Müller"));
    EXPECT_TRUE(acceptableName(std::string(kMaxNameLength, 'a')));
    EXPECT_FALSE(acceptableName(""));
    EXPECT_FALSE(acceptableName(std::string(kMaxNameLength + 1, 'a')));
    EXPECT_FALSE(acceptableName("tab\there"));
    EXPECT_FALSE(acceptableName("a/b"));
    EXPECT_FALSE(acceptableName("\xff\xfe"));
}

}  // namespace
}  // namespace kez::net
