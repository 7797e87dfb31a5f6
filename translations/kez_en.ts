<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
    <context>
        <name>Game</name>
        <message numerus="yes">
            <source>Hint: take the %n penalty cards from the deck</source>
            <translation type="unfinished">
                <numerusform />
                <numerusform />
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
</TS>
