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
</TS>
