#include "ui/replay/replay_track.h"

#include "engine/game.h"
#include "engine/null_ports.h"
#include "engine/turns.h"
#include "ui/base/language.h"
#include "ui/base/move_words.h"

namespace kez::ui {

namespace {

// Keeps the banners the table would show; draws nothing else.
class BannerCatcher final : public NullTable {
public:
    QStringList banners;
    void setCaption(Element element, int, const Phrase& text) override {
        if (element == Element::lblHiLite) banners << translated(text);
    }
};

class NoQuestions final : public Prompter {
public:
    Answer ask(const Message&) override { return Answer::Ok; }
    void showRuleMessage(const Phrase&) override {}
};

class NoChance final : public RandomSource {
public:
    double next() override { return 0.0; }
};

// The banners the cards of an action showed when it was played ("Draw 4!", "Skip 2"), made by
// the engine's own code from the table as the action found it.
QStringList bannersOf(const GameState& before, const std::vector<Card>& laid) {
    if (laid.empty()) return {};
    BannerCatcher table;
    NullPacer pacer;
    NoQuestions prompter;
    NoChance random;
    NullResults results;
    Game game{before, table, pacer, prompter, random, results, {}};
    for (Card c : laid) recordEffect(game, c);
    return table.banners;
}

// Words for an action that changed nothing a sentence tells of (a button pressed, a turn
// passed on): the list still names every step.
QString plainAction(const record::RecordedAction& action, const GameState& s) {
    const QString name = QString::fromStdString(s.playerName[action.seat]);
    if (action.byPerson()) {
        switch (action.step) {
            //: A step of a replayed game: you pressed "Go" to let the computers start.
            case HumanAction::Go: return ReplayTrack::tr("You press Go.");
            //: A step of a replayed game: you ended your turn with "Next turn".
            case HumanAction::NextTurn: return ReplayTrack::tr("You end your turn.");
            //: A step of a replayed game: you pressed "OK" after taking cards.
            case HumanAction::ConfirmTake: return ReplayTrack::tr("You confirm the cards taken.");
            //: A step of a replayed game: you took from the deck, which was empty.
            case HumanAction::Take: return ReplayTrack::tr("You take from the deck.");
            //: A step of a replayed game: you put a card.
            case HumanAction::Put: return ReplayTrack::tr("You put a card.");
        }
    }
    //: A step of a replayed game: %1 a computer player whose move changed nothing on the table.
    return ReplayTrack::tr("%1 moves.").arg(name);
}

}  // namespace

ReplayTrack::ReplayTrack(std::span<const std::uint8_t> bytes) {
    const record::DecodedRecord decoded = record::decodeRecord(bytes);
    if (!decoded.ok()) {
        //: A stored game that cannot be replayed: %1 what is wrong with its record (in English).
        problem_ = tr("The record of this game cannot be read: %1.")
                       .arg(QString::fromUtf8(record::recordErrorText(decoded.error).data(),
                                              static_cast<qsizetype>(record::recordErrorText(decoded.error).size())));
        return;
    }
    record_ = decoded.record;
    steps_ = std::make_unique<record::ReplaySteps>(record_);
    if (!steps_->faithful())
        //: A stored game the rules cannot follow to its end: %1 where (in English).
        problem_ = tr("The game can be replayed only in part: %1.").arg(QString::fromStdString(steps_->problem()));

    const auto count = steps_->count();
    words_.reserve(count);
    const GameState& dealt = steps_->state(0);
    words_.push_back(joinSentences(changeSentences(TableMoment{}, TableMoment::of(dealt), dealt, {})));
    for (std::size_t k = 1; k < count; ++k) {
        const GameState& now = steps_->state(k);
        const GameState& before = steps_->state(k - 1);
        const QStringList banners = k - 1 < steps_->actionCount() ? bannersOf(before, steps_->event(k - 1).laid) : QStringList();
        QString text = joinSentences(changeSentences(TableMoment::of(before), TableMoment::of(now), now, banners));
        if (text.isEmpty()) text = plainAction(record_.actions[k - 1], now);
        words_.push_back(std::move(text));
    }
}

int ReplayTrack::actor(int step) const {
    if (step <= 0 || static_cast<std::size_t>(step) > record_.actions.size()) return 0;
    return record_.actions[static_cast<std::size_t>(step - 1)].seat;
}

}  // namespace kez::ui
