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
