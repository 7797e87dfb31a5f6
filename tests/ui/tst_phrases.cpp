// Phrases made by the game, put into the language loaded: parts translated and placed where
// the translation wants them, counts in their plural form, names left as they are.
#include <QTemporaryDir>
#include <QtTest>

#include "ai/human_plan.h"
#include "engine/cards.h"
#include "engine/rules.h"
#include "ui/base/language.h"

using namespace kez;
using namespace kez::ui;

namespace {

// Card numbers: 8 is Blue 7 and 85 a Wild card, by the card table.
HumanStep putting(std::vector<Card> cards, bool answersPenalty = false) {
    HumanStep step;
    step.kind = HumanStep::Kind::PutCard;
    step.cards = std::move(cards);
    step.answersPenalty = answersPenalty;
    return step;
}

HumanStep taking(int penalty) {
    HumanStep step;
    step.kind = HumanStep::Kind::TakeFromDeck;
    step.penalty = penalty;
    return step;
}

HumanStep pressing(TurnPhase action) {
    HumanStep step;
    step.kind = HumanStep::Kind::PressAction;
    step.action = action;
    return step;
}

}  // namespace

Q_DECLARE_METATYPE(kez::HumanStep)

class Phrases : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { useLanguage(QStringLiteral("en"), KEZ_PROGRAM_DIR); }

    void hints_data();
    void hints();
    void englishIsTheGamesOwnText();
    void namesStayAsTheyAre();
    void missingTranslationLeavesEnglish();
};

void Phrases::hints_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<HumanStep>("step");
    QTest::addColumn<QString>("expected");
    QTest::newRow("de one card") << "de" << putting({8}) << QString::fromUtf8("Tipp: Lege Blau 7");
    QTest::newRow("de cards in order") << "de" << putting({8, 85})
                                       << QString::fromUtf8("Tipp: Lege Blau 7, dann Farbwahl");
    QTest::newRow("de answer") << "de" << putting({8}, true) << QString::fromUtf8("Tipp: Kontere die Strafe mit Blau 7");
    QTest::newRow("de penalty plural") << "de" << taking(4) << QString::fromUtf8("Tipp: Nimm die 4 Strafkarten vom Stapel");
    QTest::newRow("de one card from the deck") << "de" << taking(0) << QString::fromUtf8("Tipp: Nimm eine Karte vom Stapel");
    QTest::newRow("de caption in the hint") << "de" << pressing(TurnPhase::CardsLaid)
                                            << QString::fromUtf8("Tipp: Klicke auf „Weiter“");
    QTest::newRow("en penalty") << "en" << taking(2) << QStringLiteral("Hint: take the 2 penalty cards from the deck");
    QTest::newRow("en cards in order") << "en" << putting({8, 85}) << QStringLiteral("Hint: put Blue 7, then Wild");
}

void Phrases::hints() {
    QFETCH(QString, language);
    QFETCH(HumanStep, step);
    QFETCH(QString, expected);
    QCOMPARE(useLanguage(language, KEZ_PROGRAM_DIR), language);
    QCOMPARE(translated(hintText(step)), expected);
}

// With English loaded, every phrase the game makes reads exactly as the game's own English.
void Phrases::englishIsTheGamesOwnText() {
    QCOMPARE(useLanguage(QStringLiteral("en"), KEZ_PROGRAM_DIR), QStringLiteral("en"));
    for (int card = 1; card <= 88; ++card)
        QCOMPARE(translated(cardPhrase(card)), QString::fromStdString(cardName(card)));
    for (Refusal r : {Refusal::NeedDrawCard, Refusal::NoMatch, Refusal::NotSameSymbol})
        QCOMPARE(translated(refusalText(r)), QString::fromStdString(refusalText(r).english()));
    for (int penalty : {2, 4, 30})
        QCOMPARE(translated(hintText(taking(penalty))), QString::fromStdString(hintText(taking(penalty)).english()));
}

// A name typed by a person or given to a computer seat is data, in every language.
void Phrases::namesStayAsTheyAre() {
    useLanguage(QStringLiteral("de"), KEZ_PROGRAM_DIR);
    QCOMPARE(translated(Phrase::verbatim("AI buddy 2")), QStringLiteral("AI buddy 2"));
    QCOMPARE(translated(Phrase{"Game", "AI buddy 2"}), QStringLiteral("AI buddy 2"));
    QCOMPARE(translated(KEZ_PHRASE("Game", "Hint: click '%1'").arg(Phrase::verbatim("Go"))),
             QString::fromUtf8("Tipp: Klicke auf „Go“"));
}

void Phrases::missingTranslationLeavesEnglish() {
    const QTemporaryDir empty;
    QCOMPARE(useLanguage(QStringLiteral("de"), empty.path().toStdString()), QStringLiteral("de"));
    QCOMPARE(translated(cardPhrase(8)), QStringLiteral("Blue 7"));
    // An unknown code falls back to English rather than to nothing.
    QCOMPARE(useLanguage(QStringLiteral("xx"), KEZ_PROGRAM_DIR), QStringLiteral("en"));
    QCOMPARE(translated(cardPhrase(8)), QStringLiteral("Blue 7"));
}

QTEST_MAIN(Phrases)
#include "tst_phrases.moc"
