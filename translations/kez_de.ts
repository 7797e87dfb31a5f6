<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>Cards</name>
        <message>
            <source>Blue</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Green</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Red</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Yellow</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 %2</source>
            <extracomment>A number card: %1 its colour, %2 its number.</extracomment>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 Reverse</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 Skip</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 Draw Two</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>%1 Draw Four</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Wild Draw Four</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Wild</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>CommandLine</name>
        <message>
            <source>Show the game in the language &lt;code&gt; (%1) instead of the system's language.</source>
            <extracomment>&lt;code&gt; is the option's value as --help shows it: keep it as it is. %1 lists the language codes, such as "en, de".</extracomment>
            <translation>Zeigt das Spiel in der Sprache &lt;code&gt; (%1) statt in der Sprache des Systems.</translation>
        </message>
        <message>
            <source>Files:
  The pictures, cursors and manual are in the program's folder:
    %1
  The settings, screen names and ratings (*.kez, *.up) are kept there too when
  that folder can be written, and otherwise in:
    %2</source>
            <extracomment>Printed under --help in a terminal: keep the line breaks and the indentation, and the lines within 80 characters. %1 is the program's folder, %2 the user's data folder; "*.kez, *.up" are the data files' names and stay as they are.</extracomment>
            <translation>Dateien:
  Die Bilder, Mauszeiger und das Handbuch liegen im Ordner des Programms:
    %1
  Die Einstellungen, Spielernamen und Wertungen (*.kez, *.up) liegen auch dort,
  wenn dieser Ordner beschreibbar ist, und sonst in:
    %2</translation>
        </message>
        <message>
            <source>%1: you against three computer players in an 88-card shedding game.</source>
            <extracomment>The first line of --help; %1 is the game's name.</extracomment>
            <translation>%1: du gegen drei Computerspieler in einem Ablegespiel mit 88 Karten.</translation>
        </message>
        <message>
            <source>Displays this help.</source>
            <translation>Zeigt diese Hilfe an.</translation>
        </message>
        <message>
            <source>Deal from the random seed &lt;n&gt; (0 to 18446744073709551615), so that a game can be dealt again. Without it the clock seeds.</source>
            <extracomment>&lt;n&gt; is the option's value as --help shows it: keep it as it is.</extracomment>
            <translation>Teilt mit dem Zufallsstartwert &lt;n&gt; (0 bis 18446744073709551615) aus, damit sich ein Spiel genauso noch einmal austeilen lässt. Ohne ihn bestimmt die Uhrzeit den Startwert.</translation>
        </message>
        <message>
            <source>Watch the computer play &lt;n&gt; whole unrated games (1 to 1000000) for you at full speed, then end.</source>
            <extracomment>&lt;n&gt; is the option's value as --help shows it: keep it as it is.</extracomment>
            <translation>Lässt den Computer &lt;n&gt; ganze ungewertete Spiele (1 bis 1000000) mit vollem Tempo für dich spielen und beendet danach das Programm.</translation>
        </message>
        <message>
            <source>Try '%1 --help' for more information.</source>
            <extracomment>Ends every mistake on the command line; %1 is the program's command, "kez".</extracomment>
            <translation>Mehr dazu zeigt '%1 --help'.</translation>
        </message>
        <message>
            <source>%1: unexpected argument '%2'.</source>
            <extracomment>%1 is the program's command, "kez"; %2 what was given that is no option.</extracomment>
            <translation>%1: unerwartetes Argument '%2'.</translation>
        </message>
        <message>
            <source>%1: the seed must be a whole number from 0 to 18446744073709551615, not '%2'.</source>
            <extracomment>%1 is the program's command, "kez"; %2 the value given.</extracomment>
            <translation>%1: Der Startwert muss eine ganze Zahl von 0 bis 18446744073709551615 sein, nicht '%2'.</translation>
        </message>
        <message>
            <source>%1: the number of demo games must be a whole number from 1 to 1000000, not '%2'.</source>
            <extracomment>%1 is the program's command, "kez"; %2 the value given.</extracomment>
            <translation>%1: Die Zahl der Demospiele muss eine ganze Zahl von 1 bis 1000000 sein, nicht '%2'.</translation>
        </message>
        <message>
            <source>%1: there is no language '%2'; choose one of %3.</source>
            <extracomment>%1 is the program's command, "kez"; %2 the code given, %3 the codes it knows.</extracomment>
            <translation>%1: Die Sprache '%2' gibt es nicht; wähle eine von %3.</translation>
        </message>
    </context>
    <context>
        <name>FrmManageSN</name>
        <message>
            <source>Please enter your screen name</source>
            <translation>Bitte gib deinen Spielernamen ein.</translation>
        </message>
        <message>
            <source>Screen Name is required</source>
            <translation>Spielername fehlt</translation>
        </message>
        <message>
            <source>Screen name is too long. Not to exceed 20 characters.</source>
            <translation>Der Spielername ist zu lang. Er darf höchstens 20 Zeichen haben.</translation>
        </message>
        <message>
            <source>Screen Name is too long</source>
            <translation>Spielername zu lang</translation>
        </message>
        <message>
            <source>Screen name already exist in the list. Please select a different screen name.</source>
            <translation>Diesen Spielernamen gibt es schon in der Liste. Bitte wähle einen anderen Spielernamen.</translation>
        </message>
        <message>
            <source>Screen Name already exists</source>
            <translation>Spielername schon vorhanden</translation>
        </message>
        <message>
            <source>Screen Name is not allowed</source>
            <translation>Spielername nicht erlaubt</translation>
        </message>
        <message>
            <source>This screen name is kept for the ratings of a computer player. Please select a different screen name.</source>
            <translation>Dieser Spielername ist für die Wertung eines Computerspielers reserviert. Bitte wähle einen anderen Spielernamen.</translation>
        </message>
        <message>
            <source>The list of screen names is full. Please delete a screen name before adding another.</source>
            <translation>Die Liste der Spielernamen ist voll. Bitte lösche einen Spielernamen, bevor du einen neuen hinzufügst.</translation>
        </message>
        <message>
            <source>Screen Name list is full</source>
            <translation>Liste der Spielernamen ist voll</translation>
        </message>
        <message>
            <source>You must have at least one screen name in the list.</source>
            <translation>In der Liste muss mindestens ein Spielername bleiben.</translation>
        </message>
        <message>
            <source>Screen Name</source>
            <translation>Spielername</translation>
        </message>
        <message>
            <source>Ratings score of this player will also be deleted. Are you sure to delete %1 ?</source>
            <extracomment>%1 is the screen name to delete.</extracomment>
            <translation>Die Wertung dieses Spielers wird ebenfalls gelöscht. Möchtest du %1 wirklich löschen?</translation>
        </message>
    </context>
    <context>
        <name>FrmMontage</name>
        <message>
            <source>Kez Cards! is only compatible with 800x600 resolution or greater.</source>
            <translation>Kez Cards! braucht eine Bildschirmauflösung von mindestens 800x600.</translation>
        </message>
        <message>
            <source>Video Resolution</source>
            <translation>Bildschirmauflösung</translation>
        </message>
        <message>
            <source>Current resolution is %1x%2. For best graphics, please switch to 1024x768 resolution.</source>
            <extracomment>%1 and %2 are the width and height of the screen in pixels.</extracomment>
            <translation>Die aktuelle Auflösung ist %1x%2. Für die beste Grafik stell bitte auf 1024x768 um.</translation>
        </message>
        <message>
            <source>Graphic Resolution Recommendation</source>
            <translation>Empfohlene Bildschirmauflösung</translation>
        </message>
    </context>
    <context>
        <name>FrmScore</name>
        <message>
            <source>This will reset the scores of all players. Continue?</source>
            <translation>Damit werden die Punkte aller Spieler zurückgesetzt. Fortfahren?</translation>
        </message>
        <message>
            <source>Reset Score</source>
            <translation>Punkte zurücksetzen</translation>
        </message>
    </context>
    <context>
        <name>Game</name>
        <message>
            <source>Click 'Put Card' to put the selected card</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Next turn</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>OK</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Click 'OK' to take the card.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Winner</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>2nd</source>
            <translation type="unfinished">2.</translation>
        </message>
        <message>
            <source>3rd</source>
            <translation type="unfinished">3.</translation>
        </message>
        <message>
            <source>Loser</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Kez Cards!</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Please put only a valid Draw card. If you don't have a draw card, please collect the draw penalty.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Cannot put this card. Make sure it is the same color or symbol. If you don't have a valid card, please collect ONE card from the deck.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Cannot put this card. Putting multiple cards need to have all the same symbol.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Please select your screen name</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Screen Name is required</source>
            <translation type="unfinished">Spielername fehlt</translation>
        </message>
        <message>
            <source>Please type your name.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Name is required</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Rated</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Go</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Click 'Go' when you are ready to start.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Draw %1!</source>
            <extracomment>The banner of a stacked penalty; %1 is the number of cards the next seat must take.</extracomment>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Skip %1</source>
            <extracomment>The banner of Skip cards put this turn; %1 is how many seats are skipped.</extracomment>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Reverse %1</source>
            <extracomment>The banner of Reverse cards put this turn; %1 is how many were put.</extracomment>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Computer tries to take turn of human's turn. Please inform Quarvel</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Programmatical Error</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Cannot put this card. Make sure it is the same color or symbol</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Hint: click '%1'</source>
            <extracomment>%1 is the caption of the action button: Go, Next turn or OK.</extracomment>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Hint: take a card from the deck</source>
            <translation type="unfinished" />
        </message>
        <message numerus="yes">
            <source>Hint: take the %n penalty cards from the deck</source>
            <translation type="unfinished">
                <numerusform />
                <numerusform />
            </translation>
        </message>
        <message>
            <source>%1, then %2</source>
            <extracomment>Cards to put one after another: "Blue 7, then Green 7".</extracomment>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Hint: answer the penalty with %1</source>
            <extracomment>%1 names the card or cards to put.</extracomment>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Hint: put %1</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>ScreenName</name>
        <message>
            <source>Please enter your screen name</source>
            <translation type="unfinished">Bitte gib deinen Spielernamen ein.</translation>
        </message>
        <message>
            <source>Screen name contains a character that cannot be stored. Please use other letters.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Screen name cannot contain any of the characters \ / : * ? " &lt; &gt; |</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Screen name cannot contain control characters.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Screen name cannot be "." or "..".</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Screen name cannot be a device name such as CON, PRN, AUX, NUL, COM1 or LPT1.</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Screen name is too long to be stored.</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>TableWindow</name>
        <message>
            <source>You are still in the rated game mode. If you exit now, you will get one lose count penalty. Please finish this game before you exit to avoid penalty. Do you still want to exit Kez Cards?</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Exit Kez Cards!</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Exit Kez Cards?</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Exit</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Cancel this game?</source>
            <translation type="unfinished" />
        </message>
        <message>
            <source>Cancel</source>
            <translation type="unfinished" />
        </message>
    </context>
    <context>
        <name>kez::ui::FrmAbout</name>
        <message>
            <source>About Kez Cards!</source>
            <translation>Über Kez Cards!</translation>
        </message>
        <message>
            <source>Kez Cards!. Version %1</source>
            <extracomment>%1 is the version number, such as 1.0.7.</extracomment>
            <translation>Kez Cards! Version %1</translation>
        </message>
        <message>
            <source>Kez Cards! Website:</source>
            <translation>Kez Cards! im Web:</translation>
        </message>
        <message>
            <source>Click to go to Kez Cards! website</source>
            <translation>Klicke, um die Website von Kez Cards! zu öffnen</translation>
        </message>
        <message>
            <source>Get technical support at:</source>
            <translation>Technische Hilfe bekommst du hier:</translation>
        </message>
        <message>
            <source>Click to send email</source>
            <translation>Klicke, um eine E-Mail zu schreiben</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>kez::ui::FrmDebug</name>
        <message>
            <source>Form1</source>
            <extracomment>The title of a developer's window that lists where every card lies; players never see it.</extracomment>
            <translation>Kartenübersicht (Entwickler)</translation>
        </message>
    </context>
    <context>
        <name>kez::ui::FrmManageSN</name>
        <message>
            <source>Manage Screen Name</source>
            <translation>Spielernamen verwalten</translation>
        </message>
        <message>
            <source>Screen Name:</source>
            <translation>Spielername:</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>Hinzufügen</translation>
        </message>
        <message>
            <source>Screen names</source>
            <translation>Spielernamen</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>kez::ui::FrmNewGame</name>
        <message>
            <source>New Game</source>
            <translation>Neues Spiel</translation>
        </message>
        <message>
            <source>Players</source>
            <translation>Spieler</translation>
        </message>
        <message>
            <source>Player 1:</source>
            <translation>Spieler 1:</translation>
        </message>
        <message>
            <source>Player %1</source>
            <extracomment>A seat at the table; %1 is its number, 1 to 4. Names the seat's name box and, in "First Turn", the seat that begins.</extracomment>
            <translation>Spieler %1</translation>
        </message>
        <message>
            <source>Game Options</source>
            <translation>Spieloptionen</translation>
        </message>
        <message>
            <source>First Turn:</source>
            <translation>Erster Zug:</translation>
        </message>
        <message>
            <source>Deal cards:</source>
            <translation>Karten geben:</translation>
        </message>
        <message>
            <source>Direction:</source>
            <translation>Richtung:</translation>
        </message>
        <message>
            <source>Rated Player</source>
            <translation>Gewerteter Spieler</translation>
        </message>
        <message>
            <source>Select your screen name:</source>
            <translation>Wähle deinen Spielernamen:</translation>
        </message>
        <message>
            <source>Select your screen name</source>
            <translation>Wähle deinen Spielernamen</translation>
        </message>
        <message>
            <source>Manage..</source>
            <translation>Verwalten...</translation>
        </message>
        <message>
            <source>Rated Game</source>
            <translation>Gewertetes Spiel</translation>
        </message>
        <message>
            <source>Unrated Game</source>
            <translation>Ungewertetes Spiel</translation>
        </message>
        <message>
            <source>Start</source>
            <translation>Starten</translation>
        </message>
        <message>
            <source>Random</source>
            <extracomment>Who takes the first turn: a seat chosen by chance.</extracomment>
            <translation>Zufällig</translation>
        </message>
        <message>
            <source>Clock wise</source>
            <extracomment>The direction of play around the table.</extracomment>
            <translation>Im Uhrzeigersinn</translation>
        </message>
        <message>
            <source>Anti Clock wise</source>
            <extracomment>The direction of play around the table.</extracomment>
            <translation>Gegen den Uhrzeigersinn</translation>
        </message>
        <message numerus="yes">
            <source>%n cards</source>
            <extracomment>How many cards each player is dealt: 3, 5 or 7.</extracomment>
            <translation>
                <numerusform>%n Karte</numerusform>
                <numerusform>%n Karten</numerusform>
            </translation>
        </message>
    </context>
    <context>
        <name>kez::ui::FrmScore</name>
        <message>
            <source>Rank</source>
            <translation>Platz</translation>
        </message>
        <message>
            <source>Player name</source>
            <translation>Spielername</translation>
        </message>
        <message>
            <source>Rating</source>
            <translation>Wertung</translation>
        </message>
        <message>
            <source>Win</source>
            <extracomment>A narrow column (four letters at most): how many games the player won.</extracomment>
            <translation>1.</translation>
        </message>
        <message>
            <source>2nd</source>
            <extracomment>A narrow column (four letters at most): how many games the player finished second.</extracomment>
            <translation>2.</translation>
        </message>
        <message>
            <source>3rd</source>
            <extracomment>A narrow column (four letters at most): how many games the player finished third.</extracomment>
            <translation>3.</translation>
        </message>
        <message>
            <source>Lose</source>
            <extracomment>A narrow column (four letters at most): how many games the player lost (finished last).</extracomment>
            <translation>4.</translation>
        </message>
        <message>
            <source>Card Point</source>
            <extracomment>Column: the points won over all games, one for each card still held by the others when the player went out.</extracomment>
            <translation>Punkte</translation>
        </message>
        <message>
            <source>Game Count</source>
            <extracomment>Column: how many rated games the player has played.</extracomment>
            <translation>Spiele</translation>
        </message>
        <message>
            <source>Players' Ratings scoreboard</source>
            <translation>Punktetafel: Wertungen der Spieler</translation>
        </message>
        <message>
            <source>Simple View</source>
            <translation>Einfache Ansicht</translation>
        </message>
        <message>
            <source>Advanced View</source>
            <translation>Erweiterte Ansicht</translation>
        </message>
        <message>
            <source>Players' ratings</source>
            <translation>Wertungen der Spieler</translation>
        </message>
        <message>
            <source>Reset Score</source>
            <translation>Punkte zurücksetzen</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>* Denotes computer players</source>
            <extracomment>The computer seats' names in the list end with "*".</extracomment>
            <translation>* kennzeichnet Computerspieler</translation>
        </message>
    </context>
    <context>
        <name>kez::ui::FrmWarn</name>
        <message>
            <source>rules watcher</source>
            <extracomment>The title of the window that tells why a card may not be put.</extracomment>
            <translation>Regelwächter</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
    </context>
    <context>
        <name>kez::ui::HelpViewer</name>
        <message>
            <source>Kez Cards! Help</source>
            <extracomment>The manual is written in English only: where the game speaks another language, this title says so, e.g. "Kez Cards! Help (manual in English)".</extracomment>
            <translation>Kez Cards! Hilfe (Handbuch auf Englisch)</translation>
        </message>
        <message>
            <source>Contents</source>
            <extracomment>The manual's table of contents.</extracomment>
            <translation>Inhalt</translation>
        </message>
        <message>
            <source>Help page</source>
            <translation>Hilfeseite</translation>
        </message>
        <message>
            <source>The file is missing or is not a help manual.</source>
            <translation>Die Datei fehlt oder ist kein Hilfehandbuch.</translation>
        </message>
        <message>
            <source>The manual has no pages.</source>
            <translation>Das Handbuch hat keine Seiten.</translation>
        </message>
        <message>
            <source>The help manual cannot be opened:
%1

%2</source>
            <extracomment>%1 is the manual's file with its folder, %2 the reason.</extracomment>
            <translation>Das Hilfehandbuch kann nicht geöffnet werden:
%1

%2</translation>
        </message>
        <message>
            <source>The file is missing.</source>
            <translation>Die Datei fehlt.</translation>
        </message>
        <message>
            <source>The Windows help viewer could not be started.</source>
            <translation>Die Windows-Hilfe konnte nicht gestartet werden.</translation>
        </message>
    </context>
</TS>
