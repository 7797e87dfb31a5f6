<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>Game</name>
    <message numerus="yes">
        <source>Hint: take the %n penalty cards from the deck</source>
        <translation>
            <numerusform>Hint: take the %n penalty cards from the deck</numerusform>
            <numerusform>Hint: take the %n penalty cards from the deck</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kez::ui::FrmNewGame</name>
    <message numerus="yes">
        <source>%n cards</source>
        <extracomment>How many cards each player is dealt: 3, 5 or 7.</extracomment>
        <translation>
            <numerusform>%n card</numerusform>
            <numerusform>%n cards</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kez::ui::PastGamesWindow</name>
    <message numerus="yes">
        <source>%n game(s) shown</source>
        <extracomment>Under the list of past games: %n the games it shows.</extracomment>
        <translation>
            <numerusform>%n game shown</numerusform>
            <numerusform>%n games shown</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kez::ui::ReplayView</name>
    <message numerus="yes">
        <source>%1: %n card(s)</source>
        <extracomment>A seat on the replayed table: %1 the player&apos;s name, %n the cards held.</extracomment>
        <translation>
            <numerusform>%1: %n card</numerusform>
            <numerusform>%1: %n cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deck: %n card(s)</source>
        <extracomment>The deck: %n the cards left in it.</extracomment>
        <translation>
            <numerusform>Deck: %n card</numerusform>
            <numerusform>Deck: %n cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deck %n</source>
        <extracomment>Under the deck of the replayed table: %n the cards left in it.</extracomment>
        <translation>
            <numerusform>Deck %n</numerusform>
            <numerusform>Deck %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Penalty %n</source>
        <extracomment>The cards the next player must take unless a draw card answers: %n of them.</extracomment>
        <translation>
            <numerusform>Penalty %n</numerusform>
            <numerusform>Penalty %n</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kez::ui::StatisticsWindow</name>
    <message numerus="yes">
        <source>%1 of %n game(s)</source>
        <extracomment>%1 a share in percent, %n the number of games it was reached in.</extracomment>
        <translation>
            <numerusform>%1 of %n game</numerusform>
            <numerusform>%1 of %n games</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n game(s) played.</source>
        <extracomment>The first sentence of the summary: %1 whose games (&quot;Unrated play&quot;, &quot;Rated play of Anna&quot;), %n how many.</extracomment>
        <translation>
            <numerusform>%1: %n game played.</numerusform>
            <numerusform>%1: %n games played.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n win(s), a win share of %1.</source>
        <extracomment>%1 the share of wins in percent.</extracomment>
        <translation>
            <numerusform>%n win, a win share of %1.</numerusform>
            <numerusform>%n wins, a win share of %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Against Normal computers: %1 of %n game(s) won.</source>
        <extracomment>%1 a share in percent, %n how many games were played against computers that all played Normal.</extracomment>
        <translation>
            <numerusform>Against Normal computers: %1 of %n game won.</numerusform>
            <numerusform>Against Normal computers: %1 of %n games won.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Against Strong computers: %1 of %n game(s) won.</source>
        <extracomment>%1 a share in percent, %n how many games were played against computers that all played Strong.</extracomment>
        <translation>
            <numerusform>Against Strong computers: %1 of %n game won.</numerusform>
            <numerusform>Against Strong computers: %1 of %n games won.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The rating after each of %n rated game(s), from %1 to %2.</source>
        <extracomment>The accessible description of the line chart: %n games, %1 the first rating, %2 the latest.</extracomment>
        <translation>
            <numerusform>The rating after %n rated game, from %1 to %2.</numerusform>
            <numerusform>The rating after each of %n rated games, from %1 to %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kez::ui::TableAccess</name>
    <message numerus="yes">
        <source>%1, %n card(s)</source>
        <extracomment>A seat to a screen reader: %1 the player&apos;s name, %n the cards in the player&apos;s hand.</extracomment>
        <translation>
            <numerusform>%1, %n card</numerusform>
            <numerusform>%1, %n cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your hand, %n card(s)</source>
        <extracomment>The list of your cards to a screen reader: %n how many you hold.</extracomment>
        <translation>
            <numerusform>Your hand, %n card</numerusform>
            <numerusform>Your hand, %n cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Your turn: put a draw card or press D to take %n card(s)</source>
        <extracomment>D is the key that takes from the deck; %n the penalty cards to take.</extracomment>
        <translation>
            <numerusform>Your turn: put a draw card or press D to take %n card</numerusform>
            <numerusform>Your turn: put a draw card or press D to take %n cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deck, %n card(s)</source>
        <extracomment>The deck to a screen reader: %n the cards left in it.</extracomment>
        <translation>
            <numerusform>Deck, %n card</numerusform>
            <numerusform>Deck, %n cards</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>New game. You hold %n card(s); the reference card is %1</source>
        <extracomment>Said when a game is dealt: %n the cards you hold, %1 the card that lies face up.</extracomment>
        <translation>
            <numerusform>New game. You hold %n card; the reference card is %1</numerusform>
            <numerusform>New game. You hold %n cards; the reference card is %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 takes %n card(s)</source>
        <translation>
            <numerusform>%1 takes a card</numerusform>
            <numerusform>%1 takes %n cards</numerusform>
        </translation>
    </message>
</context>
</TS>
