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
        <extracomment>&lt;code&gt; is the option&apos;s value as --help shows it: keep it as it is. %1 lists the language codes, such as &quot;en, de&quot;.</extracomment>
        <translation>Zeigt das Spiel in der Sprache &lt;code&gt; (%1) statt in der Sprache des Systems.</translation>
    </message>
    <message>
        <source>Files:
  The pictures, cursors and manual are in the program&apos;s folder:
    %1
  The settings, screen names and ratings (*.kez, *.up) are kept there too when
  that folder can be written, and otherwise in:
    %2</source>
        <extracomment>Printed under --help in a terminal: keep the line breaks and the indentation, and the lines within 80 characters. %1 is the program&apos;s folder, %2 the user&apos;s data folder; &quot;*.kez, *.up&quot; are the data files&apos; names and stay as they are.</extracomment>
        <translation>Dateien:
  Die Bilder, Mauszeiger und das Handbuch liegen im Ordner des Programms:
    %1
  Die Einstellungen, Spielernamen und Wertungen (*.kez, *.up) liegen auch dort,
  wenn dieser Ordner beschreibbar ist, und sonst in:
    %2</translation>
    </message>
    <message>
        <source>%1: you against three computer players in an 88-card shedding game.</source>
        <extracomment>The first line of --help; %1 is the game&apos;s name.</extracomment>
        <translation>%1: du gegen drei Computerspieler in einem Ablegespiel mit 88 Karten.</translation>
    </message>
    <message>
        <source>Displays this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Deal from the random seed &lt;n&gt; (0 to 18446744073709551615), so that a game can be dealt again. Without it the clock seeds.</source>
        <extracomment>&lt;n&gt; is the option&apos;s value as --help shows it: keep it as it is.</extracomment>
        <translation>Teilt mit dem Zufallsstartwert &lt;n&gt; (0 bis 18446744073709551615) aus, damit sich ein Spiel genauso noch einmal austeilen lässt. Ohne ihn bestimmt die Uhrzeit den Startwert.</translation>
    </message>
    <message>
        <source>Watch the computer play &lt;n&gt; whole unrated games (1 to 1000000) for you at full speed, then end.</source>
        <extracomment>&lt;n&gt; is the option&apos;s value as --help shows it: keep it as it is.</extracomment>
        <translation>Lässt den Computer &lt;n&gt; ganze ungewertete Spiele (1 bis 1000000) mit vollem Tempo für dich spielen und beendet danach das Programm.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <extracomment>Ends every mistake on the command line; %1 is the program&apos;s command, &quot;kez&quot;.</extracomment>
        <translation>Mehr dazu zeigt &apos;%1 --help&apos;.</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;.</source>
        <extracomment>%1 is the program&apos;s command, &quot;kez&quot;; %2 what was given that is no option.</extracomment>
        <translation>%1: unerwartetes Argument &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>%1: the seed must be a whole number from 0 to 18446744073709551615, not &apos;%2&apos;.</source>
        <extracomment>%1 is the program&apos;s command, &quot;kez&quot;; %2 the value given.</extracomment>
        <translation>%1: Der Startwert muss eine ganze Zahl von 0 bis 18446744073709551615 sein, nicht &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>%1: the number of demo games must be a whole number from 1 to 1000000, not &apos;%2&apos;.</source>
        <extracomment>%1 is the program&apos;s command, &quot;kez&quot;; %2 the value given.</extracomment>
        <translation>%1: Die Zahl der Demospiele muss eine ganze Zahl von 1 bis 1000000 sein, nicht &apos;%2&apos;.</translation>
    </message>
    <message>
        <source>%1: there is no language &apos;%2&apos;; choose one of %3.</source>
        <extracomment>%1 is the program&apos;s command, &quot;kez&quot;; %2 the code given, %3 the codes it knows.</extracomment>
        <translation>%1: Die Sprache &apos;%2&apos; gibt es nicht; wähle eine von %3.</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>closed</source>
        <translation>geschlossen</translation>
    </message>
    <message>
        <source>server stopping</source>
        <translation>Server wird beendet</translation>
    </message>
    <message>
        <source>message too big</source>
        <translation>Nachricht zu groß</translation>
    </message>
    <message>
        <source>too many messages</source>
        <translation>zu viele Nachrichten</translation>
    </message>
    <message>
        <source>text messages only</source>
        <translation>nur Textnachrichten</translation>
    </message>
    <message>
        <source>closed by the server</source>
        <translation>vom Server geschlossen</translation>
    </message>
    <message>
        <source>connection lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>no answer from the server</source>
        <translation>keine Antwort vom Server</translation>
    </message>
    <message>
        <source>server not found</source>
        <translation>Server nicht gefunden</translation>
    </message>
    <message>
        <source>server unreachable</source>
        <translation>Server nicht erreichbar</translation>
    </message>
    <message>
        <source>cannot connect: %1</source>
        <translation>keine Verbindung möglich: %1</translation>
    </message>
    <message>
        <source>not a ws:// or wss:// address: %1</source>
        <translation>keine ws://- oder wss://-Adresse: %1</translation>
    </message>
    <message>
        <source>secure connections (wss://) are not available in this build</source>
        <translation>sichere Verbindungen (wss://) gibt es in dieser Ausgabe nicht</translation>
    </message>
    <message>
        <source>the certificate authorities cannot be read: %1</source>
        <translation>die Zertifizierungsstellen können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>secure connection failed: the server&apos;s name cannot be set</source>
        <translation>sichere Verbindung gescheitert: der Name des Servers kann nicht gesetzt werden</translation>
    </message>
    <message>
        <source>secure connection failed: %1</source>
        <translation>sichere Verbindung gescheitert: %1</translation>
    </message>
    <message>
        <source>too many connections from this address</source>
        <translation>zu viele Verbindungen von dieser Adresse</translation>
    </message>
    <message>
        <source>the server is full</source>
        <translation>der Server ist voll</translation>
    </message>
    <message>
        <source>not a game server</source>
        <translation>kein Spielserver</translation>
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
    <message>
        <source>You cannot put that card now.</source>
        <translation>Diese Karte kannst du jetzt nicht legen.</translation>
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
    <name>Server</name>
    <message>
        <source>The certificate %1 cannot be used: %2</source>
        <translation>Das Zertifikat %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>The private key %1 cannot be used: %2</source>
        <translation>Der private Schlüssel %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>Secure connections (wss://) are not available in this build.</source>
        <translation>Sichere Verbindungen (wss://) gibt es in dieser Ausgabe nicht.</translation>
    </message>
    <message>
        <source>%1 is not an IP address.</source>
        <translation>%1 ist keine IP-Adresse.</translation>
    </message>
    <message>
        <source>Cannot listen on %1: %2</source>
        <translation>Auf %1 können keine Verbindungen angenommen werden: %2</translation>
    </message>
    <message>
        <source>Port %1 is in use by another program.</source>
        <translation>Port %1 wird von einem anderen Programm belegt.</translation>
    </message>
    <message>
        <source>This user may not listen on port %1.</source>
        <translation>Dieser Benutzer darf auf Port %1 keine Verbindungen annehmen.</translation>
    </message>
    <message>
        <source>This machine has no address %1.</source>
        <translation>Dieser Rechner hat keine Adresse %1.</translation>
    </message>
    <message>
        <source>Cannot listen on %1 port %2: %3</source>
        <translation>Auf %1 Port %2 können keine Verbindungen angenommen werden: %3</translation>
    </message>
</context>
<context>
    <name>StrengthChoice</name>
    <message>
        <source>Normal</source>
        <extracomment>How strongly the computer players play: the usual way.</extracomment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Strong</source>
        <extracomment>How strongly the computer players play: looking ahead for the best move.</extracomment>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Computer:</source>
        <extracomment>Beside the list of strengths for the computer players, in the new-game window.</extracomment>
        <translation>Computerspieler:</translation>
    </message>
    <message>
        <source>How strongly the three computer players play an unrated game</source>
        <translation>Wie stark die drei Computerspieler in einem ungewerteten Spiel spielen</translation>
    </message>
    <message>
        <source>Computer: %1</source>
        <extracomment>The status bar during a game: %1 how strongly the computer players play (&quot;Normal&quot;, &quot;Strong&quot;).</extracomment>
        <translation>Computerspieler: %1</translation>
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
    <message>
        <source>The unfinished game could not be rebuilt from its record.</source>
        <translation>Das nicht beendete Spiel konnte aus seiner Aufzeichnung nicht wiederhergestellt werden.</translation>
    </message>
</context>
<context>
    <name>WriteFailure</name>
    <message>
        <source>The file &quot;%1&quot; could not be written in the folder &quot;%2&quot;. The change was not saved; check that the folder can be written and that the disk is not full.</source>
        <extracomment>%1 a file name, %2 the folder it should have been written in.</extracomment>
        <translation>Die Datei „%1“ konnte im Ordner „%2“ nicht geschrieben werden. Die Änderung wurde nicht gespeichert; prüfe, ob in den Ordner geschrieben werden darf und ob der Datenträger voll ist.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was not written: its texts do not fit into its record.</source>
        <extracomment>%1 a file name. Its fixed-size records cannot hold texts as long as these.</extracomment>
        <translation>Die Datei „%1“ wurde nicht geschrieben: Ihre Texte passen nicht in ihren Datensatz.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; was not written: a name holds a character the file cannot store.</source>
        <extracomment>%1 a file name. The file stores names in a Western European code page only.</extracomment>
        <translation>Die Datei „%1“ wurde nicht geschrieben: Ein Name enthält ein Zeichen, das die Datei nicht speichern kann.</translation>
    </message>
    <message>
        <source>The rating file was not written: the screen name cannot be used as a file name.</source>
        <extracomment>Each screen name has a rating file named after it.</extracomment>
        <translation>Die Wertungsdatei wurde nicht geschrieben: Der Spielername kann nicht als Dateiname verwendet werden.</translation>
    </message>
</context>
<context>
    <name>kez::ui::Assist</name>
    <message>
        <source>&amp;Hint</source>
        <extracomment>Shows which card a good player would lay now.</extracomment>
        <translation>&amp;Tipp</translation>
    </message>
    <message>
        <source>&amp;Demo</source>
        <extracomment>The computer plays your cards until you press a key or click.</extracomment>
        <translation>&amp;Demo</translation>
    </message>
</context>
<context>
    <name>kez::ui::DemoDriver</name>
    <message>
        <source>Demo: press any key or click to take over</source>
        <extracomment>The status bar while the computer plays your cards for you.</extracomment>
        <translation>Demo: Drücke eine Taste oder klicke, um selbst weiterzuspielen</translation>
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
        <extracomment>The title of a developer&apos;s window that lists where every card lies; players never see it.</extracomment>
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
        <extracomment>A seat at the table; %1 is its number, 1 to 4. Names the seat&apos;s name box and, in &quot;First Turn&quot;, the seat that begins.</extracomment>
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
    <message numerus="yes">
        <source>%n cards</source>
        <extracomment>How many cards each player is dealt: 3, 5 or 7.</extracomment>
        <translation>
            <numerusform>%n Karte</numerusform>
            <numerusform>%n Karten</numerusform>
        </translation>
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
        <source>Players&apos; Ratings scoreboard</source>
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
        <source>Players&apos; ratings</source>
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
        <extracomment>The computer seats&apos; names in the list end with &quot;*&quot;.</extracomment>
        <translation>* kennzeichnet Computerspieler</translation>
    </message>
</context>
<context>
    <name>kez::ui::FrmShuffle</name>
    <message>
        <source>Shuffling the deck</source>
        <extracomment>The picture shown while the played cards are shuffled into a new deck, as a screen reader names it.</extracomment>
        <translation>Der Stapel wird gemischt</translation>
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
        <extracomment>The manual is written in English only: where the game speaks another language, this title says so, e.g. &quot;Kez Cards! Help (manual in English)&quot;.</extracomment>
        <translation>Kez Cards! Hilfe (Handbuch auf Englisch)</translation>
    </message>
    <message>
        <source>Contents</source>
        <extracomment>The manual&apos;s table of contents.</extracomment>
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
        <extracomment>%1 is the manual&apos;s file with its folder, %2 the reason.</extracomment>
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
<context>
    <name>kez::ui::HistoryNotice</name>
    <message>
        <source>The history file &quot;%1&quot; in the folder &quot;%2&quot; is damaged and cannot be read (%3). It has been left as it is.</source>
        <extracomment>%1 the history file&apos;s name, %2 its folder, %3 SQLite&apos;s reason, in English.</extracomment>
        <translation>Die Spielchronik „%1“ im Ordner „%2“ ist beschädigt und kann nicht gelesen werden (%3). Sie wurde so gelassen, wie sie ist.</translation>
    </message>
    <message>
        <source>The history file &quot;%1&quot; in the folder &quot;%2&quot; cannot be read (%3). It has been left as it is.</source>
        <extracomment>%1 the history file&apos;s name, %2 its folder, %3 SQLite&apos;s reason, in English.</extracomment>
        <translation>Die Spielchronik „%1“ im Ordner „%2“ kann nicht gelesen werden (%3). Sie wurde so gelassen, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>kez::ui::PastGamesWindow</name>
    <message>
        <source>Normal</source>
        <extracomment>The computer players&apos; strength in a past game: all of them played Normal.</extracomment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Strong</source>
        <extracomment>The computer players&apos; strength in a past game: all of them played Strong.</extracomment>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Mixed</source>
        <extracomment>The computer players&apos; strength in a past game: some Normal, some Strong.</extracomment>
        <translation>Gemischt</translation>
    </message>
    <message>
        <source>Past Games</source>
        <extracomment>The title of the window of every game played.</extracomment>
        <translation>Vergangene Spiele</translation>
    </message>
    <message>
        <source>&amp;Screen name:</source>
        <extracomment>Filters the list to the games of one screen name.</extracomment>
        <translation>&amp;Spielername:</translation>
    </message>
    <message>
        <source>Screen name</source>
        <translation>Spielername</translation>
    </message>
    <message>
        <source>Show the games of the screen name</source>
        <translation>Die Spiele dieses Spielernamens zeigen</translation>
    </message>
    <message>
        <source>All players</source>
        <extracomment>The empty filter&apos;s hint.</extracomment>
        <translation>Alle Spieler</translation>
    </message>
    <message>
        <source>Date</source>
        <extracomment>A column of the list of past games: when the game was played.</extracomment>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Play</source>
        <extracomment>A column of the list of past games: rated or unrated.</extracomment>
        <translation>Spielart</translation>
    </message>
    <message>
        <source>Computers</source>
        <extracomment>A column of the list of past games: how strong the computer players were.</extracomment>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Player</source>
        <extracomment>A column of the list of past games: the person&apos;s screen name.</extracomment>
        <translation>Spieler</translation>
    </message>
    <message>
        <source>Opponents</source>
        <extracomment>A column of the list of past games: the computer players&apos; names.</extracomment>
        <translation>Gegner</translation>
    </message>
    <message>
        <source>Placing</source>
        <extracomment>A column of the list of past games: where the person finished.</extracomment>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Card points</source>
        <extracomment>A column of the list of past games: the card points the person won.</extracomment>
        <translation>Kartenpunkte</translation>
    </message>
    <message>
        <source>&amp;Games:</source>
        <extracomment>The list of past games.</extracomment>
        <translation>S&amp;piele:</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>Past games</source>
        <translation>Vergangene Spiele</translation>
    </message>
    <message>
        <source>Games shown</source>
        <translation>Gezeigte Spiele</translation>
    </message>
    <message>
        <source>&amp;Replay</source>
        <extracomment>Opens the chosen game in the replay window.</extracomment>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Replay the chosen game</source>
        <translation>Das gewählte Spiel wiederholen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Rated</source>
        <extracomment>Whether a past game was rated.</extracomment>
        <translation>Gewertet</translation>
    </message>
    <message>
        <source>Unrated</source>
        <translation>Ungewertet</translation>
    </message>
    <message numerus="yes">
        <source>%n game(s) shown</source>
        <extracomment>Under the list of past games: %n the games it shows.</extracomment>
        <translation>
            <numerusform>%n Spiel gezeigt</numerusform>
            <numerusform>%n Spiele gezeigt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kez::ui::QtTable</name>
    <message>
        <source>Aiding</source>
        <extracomment>Tooltip over the cards of the computer player opposite you.</extracomment>
        <translation>Helfer</translation>
    </message>
    <message>
        <source>Deck</source>
        <extracomment>The deck (the draw pile) to a screen reader, before a game tells its cards.</extracomment>
        <translation>Stapel</translation>
    </message>
    <message>
        <source>Direction Indicator</source>
        <extracomment>Tooltip over the arrow that shows which way the turns go round.</extracomment>
        <translation>Richtungsanzeige</translation>
    </message>
    <message>
        <source>Game Over</source>
        <translation>Spiel vorbei</translation>
    </message>
    <message>
        <source>This game is now being rated</source>
        <translation>Dieses Spiel wird gewertet</translation>
    </message>
    <message>
        <source>Rated</source>
        <extracomment>The blinking lamp of a game whose result counts for the ratings.</extracomment>
        <translation>Wertung</translation>
    </message>
    <message>
        <source>Speed:</source>
        <extracomment>Beside four small boxes that show how fast the computer players play.</extracomment>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Speed Level Indicator</source>
        <translation>Tempoanzeige</translation>
    </message>
    <message>
        <source>Put Card</source>
        <extracomment>The button that lays the raised card on the table.</extracomment>
        <translation>Karte legen</translation>
    </message>
    <message>
        <source>Your card(s)</source>
        <extracomment>Tooltip over the cards of your hand.</extracomment>
        <translation>Deine Karten</translation>
    </message>
    <message>
        <source>Click any card to select/deselect.</source>
        <extracomment>Clicking a card of your hand raises it, a second click lowers it again.</extracomment>
        <translation>Klicke auf eine Karte, um sie zu wählen oder die Wahl aufzuheben.</translation>
    </message>
    <message>
        <source>Click to collect a card</source>
        <extracomment>Over the deck: a click takes a card from it.</extracomment>
        <translation>Klicke, um eine Karte zu ziehen</translation>
    </message>
    <message>
        <source>Click when you are ready start.</source>
        <extracomment>Over the &quot;Go&quot; button that starts the first turn of a game.</extracomment>
        <translation>Klicke, wenn du bereit bist.</translation>
    </message>
    <message>
        <source>Reference card</source>
        <extracomment>Tooltip over the top card of the played pile, which the next card must match.</extracomment>
        <translation>Ablagekarte</translation>
    </message>
    <message>
        <source>Number of cards left in deck</source>
        <translation>Anzahl der Karten im Stapel</translation>
    </message>
    <message>
        <source>Click to put the selected card</source>
        <translation>Klicke, um die gewählte Karte zu legen</translation>
    </message>
</context>
<context>
    <name>kez::ui::ReplayTrack</name>
    <message>
        <source>You press Go.</source>
        <extracomment>A step of a replayed game: you pressed &quot;Go&quot; to let the computers start.</extracomment>
        <translation>Du drückst Los.</translation>
    </message>
    <message>
        <source>You end your turn.</source>
        <extracomment>A step of a replayed game: you ended your turn with &quot;Next turn&quot;.</extracomment>
        <translation>Du beendest deinen Zug.</translation>
    </message>
    <message>
        <source>You confirm the cards taken.</source>
        <extracomment>A step of a replayed game: you pressed &quot;OK&quot; after taking cards.</extracomment>
        <translation>Du bestätigst die gezogenen Karten.</translation>
    </message>
    <message>
        <source>You take from the deck.</source>
        <extracomment>A step of a replayed game: you took from the deck, which was empty.</extracomment>
        <translation>Du ziehst vom Stapel.</translation>
    </message>
    <message>
        <source>You put a card.</source>
        <extracomment>A step of a replayed game: you put a card.</extracomment>
        <translation>Du legst eine Karte.</translation>
    </message>
    <message>
        <source>%1 moves.</source>
        <extracomment>A step of a replayed game: %1 a computer player whose move changed nothing on the table.</extracomment>
        <translation>%1 ist am Zug.</translation>
    </message>
    <message>
        <source>The record of this game cannot be read: %1.</source>
        <extracomment>A stored game that cannot be replayed: %1 what is wrong with its record (in English).</extracomment>
        <translation>Die Aufzeichnung dieses Spiels kann nicht gelesen werden: %1.</translation>
    </message>
    <message>
        <source>The game can be replayed only in part: %1.</source>
        <extracomment>A stored game the rules cannot follow to its end: %1 where (in English).</extracomment>
        <translation>Das Spiel kann nur zum Teil wiederholt werden: %1.</translation>
    </message>
</context>
<context>
    <name>kez::ui::ReplayView</name>
    <message numerus="yes">
        <source>%1: %n card(s)</source>
        <extracomment>A seat on the replayed table: %1 the player&apos;s name, %n the cards held.</extracomment>
        <translation>
            <numerusform>%1: %n Karte</numerusform>
            <numerusform>%1: %n Karten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>%1 a seat&apos;s name and cards, as above; %2 where the player finished (&quot;Winner&quot;, &quot;2nd&quot;, ...).</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Table</source>
        <extracomment>The painted table of a replayed game, to a screen reader.</extracomment>
        <translation>Tisch</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A hand in the table&apos;s description: %1 the seat as &quot;Ann: 3 cards&quot;, %2 its cards.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Reference card: %1</source>
        <extracomment>The top card of the played pile: %1 the card.</extracomment>
        <translation>Ablagekarte: %1</translation>
    </message>
    <message>
        <source>Put this turn: %1</source>
        <extracomment>The cards laid in the turn being played: %1 the cards.</extracomment>
        <translation>In diesem Zug gelegt: %1</translation>
    </message>
    <message numerus="yes">
        <source>Deck: %n card(s)</source>
        <extracomment>The deck: %n the cards left in it.</extracomment>
        <translation>
            <numerusform>Stapel: %n Karte</numerusform>
            <numerusform>Stapel: %n Karten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Deck %n</source>
        <extracomment>Under the deck of the replayed table: %n the cards left in it.</extracomment>
        <translation>
            <numerusform>Stapel %n</numerusform>
            <numerusform>Stapel %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Anticlockwise</source>
        <extracomment>The direction of play on the replayed table.</extracomment>
        <translation>Gegen den Uhrzeigersinn</translation>
    </message>
    <message>
        <source>Clockwise</source>
        <translation>Im Uhrzeigersinn</translation>
    </message>
    <message numerus="yes">
        <source>Penalty %n</source>
        <extracomment>The cards the next player must take unless a draw card answers: %n of them.</extracomment>
        <translation>
            <numerusform>Strafe %n</numerusform>
            <numerusform>Strafe %n</numerusform>
        </translation>
    </message>
    <message>
        <source>Game over</source>
        <extracomment>The game has ended, on the replayed table.</extracomment>
        <translation>Spiel vorbei</translation>
    </message>
</context>
<context>
    <name>kez::ui::ReplayWindow</name>
    <message>
        <source>taking from the deck</source>
        <extracomment>A move the review names: taking from the deck (or the penalty) rather than laying a card.</extracomment>
        <translation>vom Stapel ziehen</translation>
    </message>
    <message>
        <source>Replay of the game of %1</source>
        <extracomment>The title of the replay window: %1 the date and time the game was played.</extracomment>
        <translation>Wiederholung des Spiels vom %1</translation>
    </message>
    <message>
        <source>&amp;Step:</source>
        <extracomment>The slider over every step of the replayed game.</extracomment>
        <translation>&amp;Schritt:</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Schritt</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <extracomment>Goes to the deal of the replayed game.</extracomment>
        <translation>&amp;Anfang</translation>
    </message>
    <message>
        <source>First step</source>
        <translation>Erster Schritt</translation>
    </message>
    <message>
        <source>The deal (Home)</source>
        <translation>Das Austeilen (Pos1)</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <extracomment>Goes one step back.</extracomment>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Schritt zurück</translation>
    </message>
    <message>
        <source>One step back (Left)</source>
        <translation>Einen Schritt zurück (Pfeil links)</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <extracomment>Steps on by itself, one step after another.</extracomment>
        <translation>Abs&amp;pielen</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Step on by itself at the game&apos;s speed</source>
        <translation>Von selbst weiterschreiten, im Tempo des Spiels</translation>
    </message>
    <message>
        <source>For&amp;ward</source>
        <extracomment>Goes one step on.</extracomment>
        <translation>&amp;Vor</translation>
    </message>
    <message>
        <source>Step forward</source>
        <translation>Schritt vor</translation>
    </message>
    <message>
        <source>One step on (Right)</source>
        <translation>Einen Schritt vor (Pfeil rechts)</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <extracomment>Goes to the end of the replayed game.</extracomment>
        <translation>&amp;Ende</translation>
    </message>
    <message>
        <source>Last step</source>
        <translation>Letzter Schritt</translation>
    </message>
    <message>
        <source>The end of the game (End)</source>
        <translation>Das Ende des Spiels (Ende)</translation>
    </message>
    <message>
        <source>&amp;Moves:</source>
        <extracomment>The list of every step of the replayed game, in words.</extracomment>
        <translation>Zü&amp;ge:</translation>
    </message>
    <message>
        <source>Moves</source>
        <translation>Züge</translation>
    </message>
    <message>
        <source>Deal: %1</source>
        <extracomment>An entry of the list of moves: %1 the step&apos;s number, %2 what happened, in sentences.</extracomment>
        <translation>Austeilen: %1</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>&amp;Review my play</source>
        <extracomment>Starts the review of the person&apos;s decisions in this game.</extracomment>
        <translation>Mein Spiel &amp;bewerten</translation>
    </message>
    <message>
        <source>Review my play</source>
        <translation>Mein Spiel bewerten</translation>
    </message>
    <message>
        <source>Review progress</source>
        <translation>Fortschritt der Bewertung</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <extracomment>Stops the review that is running.</extracomment>
        <translation>Abbrec&amp;hen</translation>
    </message>
    <message>
        <source>Cancel the review</source>
        <translation>Die Bewertung abbrechen</translation>
    </message>
    <message>
        <source>A move that costs at least %1 points of your winning chance is an inaccuracy, at least %2 points a mistake.</source>
        <extracomment>How the review judges a move: %1 and %2 percentage points of the chance of winning.</extracomment>
        <translation>Ein Zug, der mindestens %1 Punkte deiner Gewinnchance kostet, ist eine Ungenauigkeit, mindestens %2 Punkte ein Fehler.</translation>
    </message>
    <message>
        <source>How moves are marked</source>
        <translation>Wie Züge markiert werden</translation>
    </message>
    <message>
        <source>Line chart of your winning chance</source>
        <translation>Liniendiagramm deiner Gewinnchance</translation>
    </message>
    <message>
        <source>Review summary</source>
        <translation>Zusammenfassung der Bewertung</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>&amp;Pause</source>
        <extracomment>The Play button while the replay steps on by itself: stops it.</extracomment>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>%1 / %2</source>
        <extracomment>Where the replay stands: %1 the step shown, %2 the last step.</extracomment>
        <translation>%1 / %2</translation>
    </message>
    <message>
        <source>Step %1 of %2</source>
        <extracomment>The same for a screen reader.</extracomment>
        <translation>Schritt %1 von %2</translation>
    </message>
    <message>
        <source>%1 of %2 decisions judged</source>
        <extracomment>The review&apos;s progress: %1 decisions judged of %2.</extracomment>
        <translation>%1 von %2 Entscheidungen bewertet</translation>
    </message>
    <message>
        <source>Decisions: %1. Inaccuracies: %2. Mistakes: %3. Average cost: %4 points per decision.</source>
        <extracomment>The review&apos;s summary: %1 decisions with a choice, %2 inaccuracies, %3 mistakes, %4 the average cost in percentage points of the winning chance per decision.</extracomment>
        <translation>Entscheidungen: %1. Ungenauigkeiten: %2. Fehler: %3. Kosten im Schnitt: %4 Punkte je Entscheidung.</translation>
    </message>
    <message>
        <source>Reviewed</source>
        <extracomment>The review button once the game has been reviewed.</extracomment>
        <translation>Bewertet</translation>
    </message>
    <message>
        <source>Mistake</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Inaccuracy</source>
        <translation>Ungenauigkeit</translation>
    </message>
    <message>
        <source>%1 [%2: costs %3 points; best was %4, %5 %]</source>
        <extracomment>A marked move in the list: %1 the move&apos;s words, %2 &quot;Mistake&quot; or &quot;Inaccuracy&quot;, %3 what it cost in percentage points, %4 the best move, %5 its winning chance in percent.</extracomment>
        <translation>%1 [%2: kostet %3 Punkte; am besten war %4, %5 %]</translation>
    </message>
    <message>
        <source>You made no decisions in this game.</source>
        <extracomment>The chart&apos;s description to a screen reader: %1 the winning chance at your first decision, %2 after your last, in percent.</extracomment>
        <translation>Du hast in diesem Spiel nichts entschieden.</translation>
    </message>
    <message>
        <source>Your winning chance went from %1 % at your first decision to %2 % after your last.</source>
        <translation>Deine Gewinnchance ging von %1 % bei deiner ersten Entscheidung auf %2 % nach deiner letzten.</translation>
    </message>
    <message>
        <source>Table, %1: %2</source>
        <extracomment>The replayed table to a screen reader: %1 the step (&quot;Step 3 of 120&quot;), %2 what happened.</extracomment>
        <translation>Tisch, %1: %2</translation>
    </message>
</context>
<context>
    <name>kez::ui::StatisticsWindow</name>
    <message>
        <source>%1 %</source>
        <extracomment>A share in percent; %1 the number.</extracomment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Winner</source>
        <extracomment>A placing in the bar chart and its table.</extracomment>
        <translation>Sieger</translation>
    </message>
    <message>
        <source>2nd</source>
        <extracomment>A placing in the bar chart and its table: second place.</extracomment>
        <translation>Zweiter</translation>
    </message>
    <message>
        <source>3rd</source>
        <extracomment>A placing in the bar chart and its table: third place.</extracomment>
        <translation>Dritter</translation>
    </message>
    <message>
        <source>Loser</source>
        <extracomment>A placing in the bar chart and its table: last place.</extracomment>
        <translation>Letzter</translation>
    </message>
    <message>
        <source>Game</source>
        <extracomment>A column of the rating table: the game&apos;s number in the list.</extracomment>
        <translation>Spiel</translation>
    </message>
    <message>
        <source>Date</source>
        <extracomment>A column of the rating table: the day the game was played.</extracomment>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Rating</source>
        <extracomment>A column of the rating table: the rating after the game.</extracomment>
        <translation>Wertung</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>&amp;Games of:</source>
        <extracomment>The list that chooses whose games the window shows.</extracomment>
        <translation>&amp;Spiele von:</translation>
    </message>
    <message>
        <source>Games of</source>
        <translation>Spiele von</translation>
    </message>
    <message>
        <source>Unrated play</source>
        <extracomment>The entry of the list for every game played without rating.</extracomment>
        <translation>Ungewertete Spiele</translation>
    </message>
    <message>
        <source>Rated play of %1</source>
        <extracomment>An entry of the list: %1 a screen name.</extracomment>
        <translation>Gewertete Spiele von %1</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Games:</source>
        <translation>Spiele:</translation>
    </message>
    <message>
        <source>Wins:</source>
        <translation>Siege:</translation>
    </message>
    <message>
        <source>Win share:</source>
        <translation>Siegquote:</translation>
    </message>
    <message>
        <source>Average card points:</source>
        <translation>Kartenpunkte im Schnitt:</translation>
    </message>
    <message>
        <source>Current winning streak:</source>
        <translation>Aktuelle Siegesserie:</translation>
    </message>
    <message>
        <source>Best winning streak:</source>
        <translation>Längste Siegesserie:</translation>
    </message>
    <message>
        <source>Win share against Normal computers:</source>
        <translation>Siegquote gegen normale Computer:</translation>
    </message>
    <message>
        <source>Win share against Strong computers:</source>
        <translation>Siegquote gegen starke Computer:</translation>
    </message>
    <message>
        <source>&amp;Summary</source>
        <extracomment>A page of the window: the figures in words.</extracomment>
        <translation>&amp;Übersicht</translation>
    </message>
    <message>
        <source>Placings</source>
        <extracomment>The title of the bar chart.</extracomment>
        <translation>Platzierungen</translation>
    </message>
    <message>
        <source>Bar chart of placings</source>
        <translation>Balkendiagramm der Platzierungen</translation>
    </message>
    <message>
        <source>Placing</source>
        <extracomment>The columns of the table of placings.</extracomment>
        <translation>Platz</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Spiele</translation>
    </message>
    <message>
        <source>&amp;Placings</source>
        <extracomment>A page of the window: how often each placing was reached.</extracomment>
        <translation>&amp;Platzierungen</translation>
    </message>
    <message>
        <source>Rating over time</source>
        <extracomment>The title of the line chart.</extracomment>
        <translation>Wertung im Lauf der Zeit</translation>
    </message>
    <message>
        <source>Line chart of the rating over time</source>
        <translation>Liniendiagramm der Wertung im Lauf der Zeit</translation>
    </message>
    <message>
        <source>Rating after each game</source>
        <translation>Wertung nach jedem Spiel</translation>
    </message>
    <message>
        <source>&amp;Rating</source>
        <extracomment>A page of the window: the rating after each rated game.</extracomment>
        <translation>&amp;Wertung</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n game(s)</source>
        <extracomment>%1 a share in percent, %n the number of games it was reached in.</extracomment>
        <translation>
            <numerusform>%1 von %n Spiel</numerusform>
            <numerusform>%1 von %n Spielen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n game(s) played.</source>
        <extracomment>The first sentence of the summary: %1 whose games (&quot;Unrated play&quot;, &quot;Rated play of Anna&quot;), %n how many.</extracomment>
        <translation>
            <numerusform>%1: %n Spiel gespielt.</numerusform>
            <numerusform>%1: %n Spiele gespielt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n win(s), a win share of %1.</source>
        <extracomment>%1 the share of wins in percent.</extracomment>
        <translation>
            <numerusform>%n Sieg, eine Siegquote von %1.</numerusform>
            <numerusform>%n Siege, eine Siegquote von %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>Average card points: %1.</source>
        <translation>Kartenpunkte im Schnitt: %1.</translation>
    </message>
    <message>
        <source>Current winning streak %1, best %2.</source>
        <extracomment>%1 the wins in a row up to the latest game, %2 the most wins in a row.</extracomment>
        <translation>Aktuelle Siegesserie %1, längste %2.</translation>
    </message>
    <message>
        <source>Rating now %1, lowest %2, highest %3.</source>
        <extracomment>%1 the rating after the latest game, %2 the lowest, %3 the highest.</extracomment>
        <translation>Wertung jetzt %1, niedrigste %2, höchste %3.</translation>
    </message>
    <message numerus="yes">
        <source>Against Normal computers: %1 of %n game(s) won.</source>
        <extracomment>%1 a share in percent, %n how many games were played against computers that all played Normal.</extracomment>
        <translation>
            <numerusform>Gegen normale Computer: %1 von %n Spiel gewonnen.</numerusform>
            <numerusform>Gegen normale Computer: %1 von %n Spielen gewonnen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Against Strong computers: %1 of %n game(s) won.</source>
        <extracomment>%1 a share in percent, %n how many games were played against computers that all played Strong.</extracomment>
        <translation>
            <numerusform>Gegen starke Computer: %1 von %n Spiel gewonnen.</numerusform>
            <numerusform>Gegen starke Computer: %1 von %n Spielen gewonnen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Placings: winner %1, 2nd %2, 3rd %3, loser %4.</source>
        <extracomment>The placings in words: %1 .. %4 how often each was reached.</extracomment>
        <translation>Platzierungen: Sieger %1, Zweiter %2, Dritter %3, Letzter %4.</translation>
    </message>
    <message>
        <source>No rated games yet.</source>
        <translation>Noch keine gewerteten Spiele.</translation>
    </message>
    <message numerus="yes">
        <source>The rating after each of %n rated game(s), from %1 to %2.</source>
        <extracomment>The accessible description of the line chart: %n games, %1 the first rating, %2 the latest.</extracomment>
        <translation>
            <numerusform>Die Wertung nach %n gewerteten Spiel, von %1 bis %2.</numerusform>
            <numerusform>Die Wertung nach jedem von %n gewerteten Spielen, von %1 bis %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kez::ui::TableAccess</name>
    <message>
        <source>Card table</source>
        <extracomment>The name of the table area to a screen reader, before any game is dealt.</extracomment>
        <translation>Kartentisch</translation>
    </message>
    <message>
        <source>%1, has one card left</source>
        <extracomment>A seat to a screen reader: %1 the player&apos;s name.</extracomment>
        <translation>%1, hat nur noch eine Karte</translation>
    </message>
    <message numerus="yes">
        <source>%1, %n card(s)</source>
        <extracomment>A seat to a screen reader: %1 the player&apos;s name, %n the cards in the player&apos;s hand.</extracomment>
        <translation>
            <numerusform>%1, %n Karte</numerusform>
            <numerusform>%1, %n Karten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, playing</source>
        <extracomment>%1 a seat&apos;s name and cards, as above; the player is taking a turn now.</extracomment>
        <translation>%1, ist dran</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a seat and its placing</comment>
        <extracomment>%1 a seat&apos;s name and cards, as above; %2 where the player finished (&quot;Winner&quot;, &quot;2nd&quot;, ...).</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Winner</source>
        <extracomment>Where a player finished: first out of cards.</extracomment>
        <translation>Sieger</translation>
    </message>
    <message>
        <source>2nd</source>
        <extracomment>Where a player finished: second out of cards.</extracomment>
        <translation>Zweiter</translation>
    </message>
    <message>
        <source>3rd</source>
        <extracomment>Where a player finished: third out of cards.</extracomment>
        <translation>Dritter</translation>
    </message>
    <message>
        <source>Loser</source>
        <extracomment>Where a player finished: the one left holding cards.</extracomment>
        <translation>Letzter</translation>
    </message>
    <message numerus="yes">
        <source>Your hand, %n card(s)</source>
        <extracomment>The list of your cards to a screen reader: %n how many you hold.</extracomment>
        <translation>
            <numerusform>Deine Hand, %n Karte</numerusform>
            <numerusform>Deine Hand, %n Karten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>Builds a list of cards or events: %1 the items so far, %2 the next one.</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>Ends a list of cards: %1 the items before the last, %2 the last one.</extracomment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Press G or Enter to start</source>
        <extracomment>G is the key of the &quot;Go&quot; button; the keys stay the same in every language.</extracomment>
        <translation>Drücke G oder die Eingabetaste, um zu beginnen</translation>
    </message>
    <message>
        <source>Press O or Enter to end your turn</source>
        <extracomment>O is the key of the &quot;OK&quot; button; the keys stay the same in every language.</extracomment>
        <translation>Drücke O oder die Eingabetaste, um deinen Zug zu beenden</translation>
    </message>
    <message>
        <source>Press N or Enter for the next turn, or put another card of the same symbol</source>
        <extracomment>N is the key of the &quot;Next turn&quot; button; the keys stay the same in every language.</extracomment>
        <translation>Drücke N oder die Eingabetaste für den nächsten Zug, oder leg noch eine Karte mit demselben Symbol</translation>
    </message>
    <message numerus="yes">
        <source>Your turn: put a draw card or press D to take %n card(s)</source>
        <extracomment>D is the key that takes from the deck; %n the penalty cards to take.</extracomment>
        <translation>
            <numerusform>Du bist dran: Leg eine Zieh-Karte oder drücke D, um eine Karte zu nehmen</numerusform>
            <numerusform>Du bist dran: Leg eine Zieh-Karte oder drücke D, um %n Karten zu nehmen</numerusform>
        </translation>
    </message>
    <message>
        <source>Your turn: put a card or press D to take one</source>
        <extracomment>D is the key that takes a card from the deck.</extracomment>
        <translation>Du bist dran: Leg eine Karte oder drücke D, um eine zu ziehen</translation>
    </message>
    <message numerus="yes">
        <source>Deck, %n card(s)</source>
        <extracomment>The deck to a screen reader: %n the cards left in it.</extracomment>
        <translation>
            <numerusform>Stapel, %n Karte</numerusform>
            <numerusform>Stapel, %n Karten</numerusform>
        </translation>
    </message>
    <message>
        <source>Reference card, %1</source>
        <extracomment>The top card of the played pile to a screen reader: %1 the card.</extracomment>
        <translation>Ablagekarte, %1</translation>
    </message>
    <message>
        <source>Put this turn, %1</source>
        <extracomment>A card laid in the turn now being played: %1 the card.</extracomment>
        <translation>In diesem Zug gelegt, %1</translation>
    </message>
    <message>
        <source>Taken, %1</source>
        <extracomment>A card just taken from the deck, shown until the turn ends: %1 the card.</extracomment>
        <translation>Gezogen, %1</translation>
    </message>
    <message numerus="yes">
        <source>New game. You hold %n card(s); the reference card is %1</source>
        <extracomment>Said when a game is dealt: %n the cards you hold, %1 the card that lies face up.</extracomment>
        <translation>
            <numerusform>Neues Spiel. Du hast %n Karte; die Ablagekarte ist %1</numerusform>
            <numerusform>Neues Spiel. Du hast %n Karten; die Ablagekarte ist %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 starts</source>
        <extracomment>%1 the player who takes the first turn.</extracomment>
        <translation>%1 beginnt</translation>
    </message>
    <message>
        <source>You put %1</source>
        <extracomment>%1 the cards you laid, as a list.</extracomment>
        <translation>Du legst %1</translation>
    </message>
    <message>
        <source>%1 puts %2</source>
        <extracomment>%1 a player, %2 the cards the player laid, as a list.</extracomment>
        <translation>%1 legt %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>%1 who laid which cards, %2 what the cards did, as the table&apos;s banner showed it.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>You take %1</source>
        <extracomment>%1 the cards you took from the deck, as a list.</extracomment>
        <translation>Du ziehst %1</translation>
    </message>
    <message numerus="yes">
        <source>%1 takes %n card(s)</source>
        <translation>
            <numerusform>%1 zieht eine Karte</numerusform>
            <numerusform>%1 zieht %n Karten</numerusform>
        </translation>
    </message>
    <message>
        <source>You go out: %1</source>
        <extracomment>You have no cards left: %1 where you finished (&quot;Winner&quot;, &quot;2nd&quot;, ...).</extracomment>
        <translation>Du bist raus: %1</translation>
    </message>
    <message>
        <source>%1 goes out: %2</source>
        <translation>%1 ist raus: %2</translation>
    </message>
    <message>
        <source>Game over: you win</source>
        <translation>Spiel vorbei: du gewinnst</translation>
    </message>
    <message>
        <source>Game over: %1 wins; you are %2</source>
        <extracomment>%1 the player who won, %2 where you finished (&quot;2nd&quot;, &quot;3rd&quot;, &quot;Loser&quot;).</extracomment>
        <translation>Spiel vorbei: %1 gewinnt; du bist %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>after an exclamation</comment>
        <extracomment>Joins two sentences that a screen reader says in one go; %1 ends with &apos;!&apos;.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>one sentence after another</comment>
        <extracomment>Joins two sentences that a screen reader says in one go.</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1.</source>
        <comment>the last sentence</comment>
        <extracomment>Ends the last of the sentences a screen reader says in one go.</extracomment>
        <translation>%1.</translation>
    </message>
</context>
<context>
    <name>kez::ui::TableKeeper</name>
    <message>
        <source>The history file &quot;%1&quot; could not be used. It was kept as &quot;%2&quot; in the folder &quot;%3&quot; and a new history was started.</source>
        <extracomment>%1 the history file&apos;s name, %2 the name it was kept under, %3 their folder.</extracomment>
        <translation>Die Spielchronik „%1“ konnte nicht verwendet werden. Sie wurde als „%2“ im Ordner „%3“ aufbewahrt, und eine neue Chronik wurde begonnen.</translation>
    </message>
    <message>
        <source>The history of your games cannot be saved in the file &quot;%1&quot; in the folder &quot;%2&quot;. You can play on; the games are not remembered.</source>
        <extracomment>%1 the history file&apos;s name, %2 its folder.</extracomment>
        <translation>Die Chronik deiner Spiele kann nicht in der Datei „%1“ im Ordner „%2“ gespeichert werden. Du kannst weiterspielen; die Spiele werden nicht festgehalten.</translation>
    </message>
    <message>
        <source>The history file &quot;%1&quot; in the folder &quot;%2&quot; could not be read.</source>
        <extracomment>%1 the history file&apos;s name, %2 its folder.</extracomment>
        <translation>Die Spielchronik „%1“ im Ordner „%2“ konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>kez::ui::TableKeys</name>
    <message>
        <source>Playing from the &amp;Keyboard</source>
        <extracomment>Opens the manual&apos;s page about the keys of the table; the manual is in English in every language: say so.</extracomment>
        <translation>Spielen mit der &amp;Tastatur (englisch)</translation>
    </message>
</context>
<context>
    <name>kez::ui::TableWindow</name>
    <message>
        <source>Green Carpet</source>
        <translation>Grüner Teppich</translation>
    </message>
    <message>
        <source>Wood Table</source>
        <translation>Holztisch</translation>
    </message>
    <message>
        <source>Glass Table</source>
        <translation>Glastisch</translation>
    </message>
    <message>
        <source>Tiles</source>
        <translation>Fliesen</translation>
    </message>
    <message>
        <source>Brick</source>
        <translation>Backstein</translation>
    </message>
    <message>
        <source>Slower</source>
        <translation>Langsamer</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Faster</source>
        <translation>Schneller</translation>
    </message>
    <message>
        <source>Fastest</source>
        <translation>Am schnellsten</translation>
    </message>
    <message>
        <source>&amp;Game</source>
        <translation>&amp;Spiel</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>&amp;Cancel Game</source>
        <extracomment>Ends the game in progress without a result.</extracomment>
        <translation>Spiel &amp;abbrechen</translation>
    </message>
    <message>
        <source>Scoreboard..</source>
        <extracomment>Opens the window of the ratings of every screen name.</extracomment>
        <translation>Punktetafel...</translation>
    </message>
    <message>
        <source>Exit Game</source>
        <extracomment>Ends the program.</extracomment>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Surface</source>
        <extracomment>The menu of the pictures the table can be covered with.</extracomment>
        <translation>Tisch</translation>
    </message>
    <message>
        <source>Speed</source>
        <extracomment>The menu of how fast the computer players play.</extracomment>
        <translation>Tempo</translation>
    </message>
    <message>
        <source>Speed Max when Finish</source>
        <extracomment>When checked, the game plays at full speed once you have no cards left.</extracomment>
        <translation>Volles Tempo, wenn du fertig bist</translation>
    </message>
    <message>
        <source>Help</source>
        <extracomment>The menu of the manual and of the window about the program.</extracomment>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <extracomment>Opens the window about the program.</extracomment>
        <translation>Über</translation>
    </message>
    <message>
        <source>Help</source>
        <comment>opens the manual</comment>
        <extracomment>The item that opens the manual, which is in English in every language: say so.</extracomment>
        <translation>Hilfe (englisch)</translation>
    </message>
    <message>
        <source>&amp;Resume Game</source>
        <extracomment>Goes on with the unrated game that was left unfinished when the program last closed.</extracomment>
        <translation>Spiel &amp;fortsetzen</translation>
    </message>
    <message>
        <source>S&amp;tatistics...</source>
        <extracomment>Opens the window of the statistics of the games played.</extracomment>
        <translation>Stat&amp;istik...</translation>
    </message>
    <message>
        <source>Kez Cards!</source>
        <translation>Kez Cards!</translation>
    </message>
    <message>
        <source>&amp;Past Games...</source>
        <extracomment>Opens the list of the games played, each of which can be replayed step by step.</extracomment>
        <translation>&amp;Vergangene Spiele...</translation>
    </message>
    <message>
        <source>Se&amp;ttings</source>
        <extracomment>The menu of the game&apos;s own settings, after Help.</extracomment>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Animation</source>
        <extracomment>The submenu of how the cards move over the table.</extracomment>
        <translation>&amp;Animationen</translation>
    </message>
    <message>
        <source>&amp;Off</source>
        <comment>animation</comment>
        <extracomment>The cards jump to where they go, without moving.</extracomment>
        <translation>&amp;Aus</translation>
    </message>
    <message>
        <source>&amp;Fast</source>
        <comment>animation</comment>
        <extracomment>How fast the cards move over the table.</extracomment>
        <translation>&amp;Schnell</translation>
    </message>
    <message>
        <source>&amp;Normal</source>
        <comment>animation</comment>
        <translation>&amp;Normal</translation>
    </message>
    <message>
        <source>&amp;Slow</source>
        <comment>animation</comment>
        <translation>&amp;Langsam</translation>
    </message>
    <message>
        <source>&amp;Low</source>
        <extracomment>How loud the sound effects play: the quietest of three.</extracomment>
        <translation>&amp;Leise</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>&amp;High</source>
        <translation>La&amp;ut</translation>
    </message>
    <message>
        <source>&amp;Sound</source>
        <extracomment>The submenu of the sound effects of the table, in the settings menu.</extracomment>
        <translation>&amp;Klang</translation>
    </message>
    <message>
        <source>Sound &amp;On</source>
        <extracomment>When checked, the table plays its sound effects.</extracomment>
        <translation>Klang &amp;an</translation>
    </message>
</context>
</TS>
