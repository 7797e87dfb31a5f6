<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Cards</name>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A number card: %1 its colour, %2 its number.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 Reverse</source>
        <translation>%1 Retour</translation>
    </message>
    <message>
        <source>%1 Skip</source>
        <translation>%1 Aussetzen</translation>
    </message>
    <message>
        <source>%1 Draw Two</source>
        <translation>%1 Zieh zwei</translation>
    </message>
    <message>
        <source>%1 Draw Four</source>
        <translation>%1 Zieh vier</translation>
    </message>
    <message>
        <source>Wild Draw Four</source>
        <translation>Farbwahl Zieh vier</translation>
    </message>
    <message>
        <source>Wild</source>
        <translation>Farbwahl</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Show the game in the language &lt;code&gt; (%1) instead of the system&apos;s language.</source>
        <extracomment>%1 lists the language codes, such as &quot;en, de&quot;.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: there is no language &apos;%2&apos;; choose one of %3.
</source>
        <extracomment>%1 is the program&apos;s name, %2 the code given, %3 the codes it knows.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmManageSN</name>
    <message>
        <source>Please enter your screen name</source>
        <translation type="unfinished">Bitte gib deinen Spielernamen ein.</translation>
    </message>
    <message>
        <source>Screen Name is required</source>
        <translation type="unfinished">Spielername fehlt</translation>
    </message>
    <message>
        <source>Screen name is too long. Not to exceed 20 characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Name is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen name already exist in the list. Please select a different screen name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Name already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Name is not allowed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This screen name is kept for the ratings of a computer player. Please select a different screen name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of screen names is full. Please delete a screen name before adding another.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Name list is full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You must have at least one screen name in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ratings score of this player will also be deleted. Are you sure to delete %1 ?</source>
        <extracomment>%1 is the screen name to delete.</extracomment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmMontage</name>
    <message>
        <source>Kez Cards! is only compatible with 800x600 resolution or greater.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current resolution is %1x%2. For best graphics, please switch to 1024x768 resolution.</source>
        <extracomment>%1 and %2 are the width and height of the screen in pixels.</extracomment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graphic Resolution Recommendation</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FrmScore</name>
    <message>
        <source>This will reset the scores of all players. Continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset Score</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Click &apos;Put Card&apos; to put the selected card</source>
        <translation>Klicke auf „Karte legen“, um die gewählte Karte zu legen</translation>
    </message>
    <message>
        <source>Next turn</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Click &apos;OK&apos; to take the card.</source>
        <translation>Klicke auf „OK“, um die Karte zu nehmen.</translation>
    </message>
    <message>
        <source>Winner</source>
        <translation>Sieger</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>2.</translation>
    </message>
    <message>
        <source>3rd</source>
        <translation>3.</translation>
    </message>
    <message>
        <source>Loser</source>
        <translation>Letzter</translation>
    </message>
    <message>
        <source>Kez Cards!</source>
        <translation>Kez Cards!</translation>
    </message>
    <message>
        <source>Please put only a valid Draw card. If you don&apos;t have a draw card, please collect the draw penalty.</source>
        <translation>Du kannst jetzt nur eine passende Ziehkarte legen. Wenn du keine hast, nimm die Strafkarten vom Stapel.</translation>
    </message>
    <message>
        <source>Cannot put this card. Make sure it is the same color or symbol. If you don&apos;t have a valid card, please collect ONE card from the deck.</source>
        <translation>Diese Karte kannst du nicht legen. Sie muss dieselbe Farbe oder dasselbe Symbol haben. Wenn du keine passende Karte hast, nimm EINE Karte vom Stapel.</translation>
    </message>
    <message>
        <source>Cannot put this card. Putting multiple cards need to have all the same symbol.</source>
        <translation>Diese Karte kannst du nicht legen. Wer mehrere Karten legt, muss Karten mit demselben Symbol legen.</translation>
    </message>
    <message>
        <source>Please select your screen name</source>
        <translation>Bitte wähle deinen Spielernamen aus.</translation>
    </message>
    <message>
        <source>Screen Name is required</source>
        <translation>Spielername fehlt</translation>
    </message>
    <message>
        <source>Please type your name.</source>
        <translation>Bitte gib deinen Namen ein.</translation>
    </message>
    <message>
        <source>Name is required</source>
        <translation>Name fehlt</translation>
    </message>
    <message>
        <source>Rated</source>
        <translation>Wertung</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Los</translation>
    </message>
    <message>
        <source>Click &apos;Go&apos; when you are ready to start.</source>
        <translation>Klicke auf „Los“, sobald du bereit bist.</translation>
    </message>
    <message>
        <source>Draw %1!</source>
        <extracomment>The banner of a stacked penalty; %1 is the number of cards the next seat must take.</extracomment>
        <translation>Zieh %1!</translation>
    </message>
    <message>
        <source>Skip %1</source>
        <extracomment>The banner of Skip cards put this turn; %1 is how many seats are skipped.</extracomment>
        <translation>Aussetzen %1</translation>
    </message>
    <message>
        <source>Reverse %1</source>
        <extracomment>The banner of Reverse cards put this turn; %1 is how many were put.</extracomment>
        <translation>Retour %1</translation>
    </message>
    <message>
        <source>Computer tries to take turn of human&apos;s turn. Please inform Quarvel</source>
        <translation>Der Computer will einen Zug machen, obwohl du dran bist. Bitte melde das Quarvel.</translation>
    </message>
    <message>
        <source>Programmatical Error</source>
        <translation>Programmfehler</translation>
    </message>
    <message>
        <source>Cannot put this card. Make sure it is the same color or symbol</source>
        <translation>Diese Karte kann nicht gelegt werden. Sie muss dieselbe Farbe oder dasselbe Symbol haben.</translation>
    </message>
    <message>
        <source>Hint: click &apos;%1&apos;</source>
        <extracomment>%1 is the caption of the action button: Go, Next turn or OK.</extracomment>
        <translation>Tipp: Klicke auf „%1“</translation>
    </message>
    <message>
        <source>Hint: take a card from the deck</source>
        <translation>Tipp: Nimm eine Karte vom Stapel</translation>
    </message>
    <message numerus="yes">
        <source>Hint: take the %n penalty cards from the deck</source>
        <translation>
            <numerusform>Tipp: Nimm die %n Strafkarte vom Stapel</numerusform>
            <numerusform>Tipp: Nimm die %n Strafkarten vom Stapel</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, then %2</source>
        <extracomment>Cards to put one after another: &quot;Blue 7, then Green 7&quot;.</extracomment>
        <translation>%1, dann %2</translation>
    </message>
    <message>
        <source>Hint: answer the penalty with %1</source>
        <extracomment>%1 names the card or cards to put.</extracomment>
        <translation>Tipp: Kontere die Strafe mit %1</translation>
    </message>
    <message>
        <source>Hint: put %1</source>
        <translation>Tipp: Lege %1</translation>
    </message>
</context>
<context>
    <name>ScreenName</name>
    <message>
        <source>Please enter your screen name</source>
        <translation>Bitte gib deinen Spielernamen ein.</translation>
    </message>
    <message>
        <source>Screen name contains a character that cannot be stored. Please use other letters.</source>
        <translation>Der Spielername enthält ein Zeichen, das nicht gespeichert werden kann. Bitte verwende andere Buchstaben.</translation>
    </message>
    <message>
        <source>Screen name cannot contain any of the characters \ / : * ? &quot; &lt; &gt; |</source>
        <translation>Der Spielername darf keines dieser Zeichen enthalten: \ / : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message>
        <source>Screen name cannot contain control characters.</source>
        <translation>Der Spielername darf keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>Screen name cannot be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Der Spielername darf nicht „.“ oder „..“ sein.</translation>
    </message>
    <message>
        <source>Screen name cannot be a device name such as CON, PRN, AUX, NUL, COM1 or LPT1.</source>
        <translation>Der Spielername darf kein Gerätename wie CON, PRN, AUX, NUL, COM1 oder LPT1 sein.</translation>
    </message>
    <message>
        <source>Screen name is too long to be stored.</source>
        <translation>Der Spielername ist zu lang, um gespeichert zu werden.</translation>
    </message>
</context>
<context>
    <name>TableWindow</name>
    <message>
        <source>You are still in the rated game mode. If you exit now, you will get one lose count penalty. Please finish this game before you exit to avoid penalty. Do you still want to exit Kez Cards?</source>
        <translation>Du spielst gerade ein gewertetes Spiel. Wenn du jetzt beendest, wird dir eine Niederlage angerechnet. Spiele das Spiel zu Ende, um das zu vermeiden. Möchtest du Kez Cards trotzdem beenden?</translation>
    </message>
    <message>
        <source>Exit Kez Cards!</source>
        <translation>Kez Cards! beenden</translation>
    </message>
    <message>
        <source>Exit Kez Cards?</source>
        <translation>Kez Cards beenden?</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Cancel this game?</source>
        <translation>Dieses Spiel abbrechen?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>
