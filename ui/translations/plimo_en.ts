<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>BindingsDialog</name>
    <message>
        <source>操作の設定</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>欄を選んで「変更」を押し (ダブルクリックでも)、新しいキーかパッドのボタンを押してください。Esc で変更をやめます。</source>
        <translation>Select a box and press &quot;Change&quot; (or double-click it), then press the new key or pad button. Esc cancels the change.</translation>
    </message>
    <message>
        <source>メニューのキーはいつでも使えます: %1</source>
        <translation>Menu keys always work: %1</translation>
    </message>
    <message>
        <source>キー 1</source>
        <translation>Key 1</translation>
    </message>
    <message>
        <source>キー 2</source>
        <translation>Key 2</translation>
    </message>
    <message>
        <source>パッド 1</source>
        <translation>Pad 1</translation>
    </message>
    <message>
        <source>パッド 2</source>
        <translation>Pad 2</translation>
    </message>
    <message>
        <source>パッド 3</source>
        <translation>Pad 3</translation>
    </message>
    <message>
        <source>変更(&amp;C)</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>削除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>初期設定に戻す(&amp;R)</source>
        <translation>&amp;Restore Defaults</translation>
    </message>
    <message>
        <source>この欄はキーです。キーを押してください。</source>
        <translation>This box takes a key. Please press a key.</translation>
    </message>
    <message>
        <source>この欄はパッドのボタンです。パッドのボタンを押してください。</source>
        <translation>This box takes a pad button. Please press a pad button.</translation>
    </message>
    <message>
        <source>%1 はメニューの「%2」のキーです。ほかのキーを押してください。</source>
        <translation>%1 is the key of the menu command &quot;%2&quot;. Please press another key.</translation>
    </message>
    <message>
        <source>キーを押す…</source>
        <translation>Press a key…</translation>
    </message>
    <message>
        <source>ボタンを押す…</source>
        <translation>Press a button…</translation>
    </message>
    <message>
        <source>%1 は「%2」と「%3」の両方に使われています。どちらかを変えてください。</source>
        <translation>%1 is used for both &quot;%2&quot; and &quot;%3&quot;. Please change one of them.</translation>
    </message>
</context>
<context>
    <name>EditorAbout</name>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ %1.%2.%3</source>
        <translation>Version %1.%2.%3</translation>
    </message>
    <message>
        <source>ｼｽﾃﾑ情報(&amp;S)...</source>
        <translation>&amp;System Info...</translation>
    </message>
</context>
<context>
    <name>EditorCore</name>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>ぷりもステージメーカー（仮）</source>
        <translation>Plimo Stage Maker (provisional)</translation>
    </message>
    <message>
        <source>ステージの追加</source>
        <translation>Add Stage</translation>
    </message>
    <message>
        <source>ステージのサイズ変更</source>
        <translation>Resize Stage</translation>
    </message>
    <message>
        <source>タイトルの変更</source>
        <translation>Change Title</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟの変更</source>
        <translation>Change Bitmap</translation>
    </message>
    <message>
        <source>終了の前にちょっと確認させていただきたく存じ上げます</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <source>%1 を読み込めません。
%2</source>
        <translation>Cannot read %1.
%2</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟ %1 が見つからないか、ﾋﾞｯﾄﾏｯﾌﾟとして読み込めません。
ﾀｲﾙは絵なしで表示されます（ﾌｧｲﾙ名はそのまま保存されます）。</source>
        <translation>The bitmap %1 was not found or cannot be read as a bitmap.
The tiles are shown without pictures (the file name is saved as it is).</translation>
    </message>
    <message>
        <source>%1 に保存できません。
%2</source>
        <translation>Cannot save to %1.
%2</translation>
    </message>
    <message>
        <source>%1の内容は変更されているらしいです。<byte value="xd"/>
保存するんですか？</source>
        <translation>%1 seems to have been changed.
Do you want to save it?</translation>
    </message>
    <message>
        <source>スタート位置の移動</source>
        <translation>Move Start</translation>
    </message>
    <message>
        <source>バナナの移動</source>
        <translation>Move Banana</translation>
    </message>
    <message>
        <source>ペイント</source>
        <translation>Paint</translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>塗りつぶし</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>矩形塗りつぶし</source>
        <translation>Fill Rectangle</translation>
    </message>
    <message>
        <source>矩形消去</source>
        <translation>Erase Rectangle</translation>
    </message>
    <message>
        <source>そこはダメです。</source>
        <translation>Not there.</translation>
    </message>
    <message>
        <source>摩擦力の変更</source>
        <translation>Change Friction</translation>
    </message>
    <message>
        <source>残り人数の変更</source>
        <translation>Change Lives</translation>
    </message>
    <message>
        <source>背景色の変更</source>
        <translation>Change Background Colour</translation>
    </message>
    <message>
        <source>スタート位置 %1 , %2</source>
        <translation>Start: %1, %2</translation>
    </message>
    <message>
        <source>改行を含んでいます</source>
        <translation>it contains a line break</translation>
    </message>
    <message>
        <source>&quot; で始まっています</source>
        <translation>it starts with &quot;</translation>
    </message>
    <message>
        <source>&quot; と「,」または前後の空白を一緒に含んでいます</source>
        <translation>it contains &quot; together with &quot;,&quot; or a leading or trailing space</translation>
    </message>
    <message>
        <source>「%1」はステージファイルに保存できない文字です。</source>
        <translation>&quot;%1&quot; is a character that cannot be saved in a stage file.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;は存在しません。</source>
        <translation>&quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot;はステージファイルに書き込めないパスです（%2）。</source>
        <translation>&quot;%1&quot; is a path that cannot be written to a stage file (%2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot;はﾋﾞｯﾄﾏｯﾌﾟとして読み込めません。
ﾀｲﾙは絵なしで表示されます。</source>
        <translation>&quot;%1&quot; cannot be read as a bitmap.
The tiles are shown without pictures.</translation>
    </message>
    <message>
        <source>ステージの削除</source>
        <translation>Remove Stage</translation>
    </message>
    <message>
        <source>ステージの移動</source>
        <translation>Move Stage</translation>
    </message>
</context>
<context>
    <name>EditorMain</name>
    <message>
        <source>ぷりもステージメーカー</source>
        <translation>Plimo Stage Maker</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>Webページとして書き出す(&amp;W)...</source>
        <translation>Export as &amp;Web Page...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>設定(&amp;S)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>背景色設定(&amp;C)</source>
        <translation>Background &amp;Colour</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟ読み込み(&amp;O)</source>
        <translation>&amp;Open Bitmap...</translation>
    </message>
    <message>
        <source>摩擦力(&amp;F)</source>
        <translation>&amp;Friction</translation>
    </message>
    <message>
        <source>ﾃｽﾄ(&amp;T)</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>ﾃｽﾄﾌﾟﾚｲ(&amp;P)</source>
        <translation>Test &amp;Play</translation>
    </message>
    <message>
        <source>ｸﾘｱできるか調べる(&amp;C)</source>
        <translation>&amp;Check If Clearable</translation>
    </message>
    <message>
        <source>ｳｨﾝﾄﾞｳ(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>ﾂｰﾙﾎﾞｯｸｽ(&amp;T)</source>
        <translation>&amp;Toolbox</translation>
    </message>
    <message>
        <source>設定(&amp;B)</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>ステージ情報(&amp;O)</source>
        <translation>Stage &amp;Information</translation>
    </message>
    <message>
        <source>ｸﾞﾘｯﾄﾞ(&amp;G)</source>
        <translation>&amp;Grid</translation>
    </message>
    <message>
        <source>拡大表示(&amp;I)</source>
        <translation>&amp;Zoom In</translation>
    </message>
    <message>
        <source>縮小表示(&amp;D)</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>等倍表示(&amp;N)</source>
        <translation>&amp;Normal Size</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>目次(&amp;I)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>上書き保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ</source>
        <translation>Pop-up Hint</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source> &apos;ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ&apos; ﾎﾞﾀﾝのｺｰﾄﾞを追加します。</source>
        <translation> Add the code for the &apos;Pop-up Hint&apos; button.</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟを表示できません。ﾍﾙﾌﾟ ﾌｧｲﾙ (%1) が見つかりません。</source>
        <translation>Cannot show the help. The help file (%1) was not found.</translation>
    </message>
</context>
<context>
    <name>EditorWindows</name>
    <message>
        <source>ｽﾃｰｼﾞﾌｧｲﾙ(*.stg)|*.stg</source>
        <translation>Stage files (*.stg)|*.stg</translation>
    </message>
    <message>
        <source>ｽﾃｰｼﾞﾌｧｲﾙの読み込み</source>
        <translation>Open Stage File</translation>
    </message>
    <message>
        <source>ｽﾃｰｼﾞﾌｧｲﾙの書き込み</source>
        <translation>Save Stage File</translation>
    </message>
    <message>
        <source>Webページとして書き出す</source>
        <translation>Export as Web Page</translation>
    </message>
    <message>
        <source>Webページ(*.html)|*.html</source>
        <translation>Web page (*.html)|*.html</translation>
    </message>
    <message>
        <source>%1 に書き出せません。
%2</source>
        <translation>Cannot export to %1.
%2</translation>
    </message>
    <message>
        <source>%1 に書き出しました。</source>
        <translation>The web page is written to %1.</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>%1(残り%2)</source>
        <translation>%1 (%2 left)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; を読み込めません。
%2</source>
        <translation>Cannot read &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>ゲームオーバー</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>ステージクリア</source>
        <translation>Stage clear</translation>
    </message>
    <message>
        <source>オールクリア</source>
        <translation>All clear</translation>
    </message>
    <message>
        <source>ぷりも</source>
        <translation>Plimo</translation>
    </message>
    <message>
        <source>秘密機能 1</source>
        <translation>Secret feature 1</translation>
    </message>
    <message>
        <source>秘密機能 2</source>
        <translation>Secret feature 2</translation>
    </message>
    <message>
        <source>秘密機能 3</source>
        <translation>Secret feature 3</translation>
    </message>
    <message>
        <source>秘密機能 4</source>
        <translation>Secret feature 4</translation>
    </message>
    <message>
        <source>秘密機能 5</source>
        <translation>Secret feature 5</translation>
    </message>
    <message>
        <source>パーフェクト！</source>
        <translation>Perfect!</translation>
    </message>
</context>
<context>
    <name>FormAbout</name>
    <message>
        <source>ぷりも</source>
        <translation>Plimo</translation>
    </message>
    <message>
        <source>ﾊﾞｰｼﾞｮﾝ </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>ｼｽﾃﾑ情報(&amp;S)...</source>
        <translation>&amp;System Info...</translation>
    </message>
    <message>
        <source>%1のﾊﾞｰｼﾞｮﾝ情報</source>
        <translation>About %1</translation>
    </message>
</context>
<context>
    <name>FormLoadBMP</name>
    <message>
        <source>ビットマップ読み込み</source>
        <translation>Load Bitmap</translation>
    </message>
    <message>
        <source>参照(&amp;R)</source>
        <translation>B&amp;rowse</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟの読み込み</source>
        <translation>Load Bitmap</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp</source>
        <translation>Bitmaps (*.bmp)|*.bmp</translation>
    </message>
</context>
<context>
    <name>FormMain</name>
    <message>
        <source>速い</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>普通</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>遅い</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>無重力</source>
        <translation>Zero Gravity</translation>
    </message>
    <message>
        <source>低重力</source>
        <translation>Low Gravity</translation>
    </message>
    <message>
        <source>通常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>高重力</source>
        <translation>High Gravity</translation>
    </message>
    <message>
        <source>ぷりも</source>
        <translation>Plimo</translation>
    </message>
    <message>
        <source>ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。</source>
        <translation>Cannot show the help contents. There is no help for this program.</translation>
    </message>
    <message>
        <source>ゲーム(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>スタート(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>指定ステージからスタート(&amp;E)</source>
        <translation>Start from S&amp;tage</translation>
    </message>
    <message>
        <source>スピード(&amp;E)</source>
        <translation>Sp&amp;eed</translation>
    </message>
    <message>
        <source>重力(&amp;G)</source>
        <translation>&amp;Gravity</translation>
    </message>
    <message>
        <source>反操作(&amp;Ｒ)</source>
        <translation>&amp;Reverse Controls</translation>
    </message>
    <message>
        <source>音楽の設定(&amp;M)</source>
        <translation>&amp;Music Settings</translation>
    </message>
    <message>
        <source>ポーズ(&amp;P)</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>自爆(&amp;D)</source>
        <translation>Self-&amp;Destruct</translation>
    </message>
    <message>
        <source>ステージの読み込み(&amp;R)</source>
        <translation>&amp;Open Stage Set...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ぷりものヘルプ(&amp;H)</source>
        <translation>Plimo &amp;Help</translation>
    </message>
    <message>
        <source>ﾄﾋﾟｯｸの検索(&amp;S)</source>
        <translation>&amp;Search Topics</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ウィンドウの大きさ(&amp;Z)</source>
        <translation>Window Si&amp;ze</translation>
    </message>
    <message>
        <source>自動(&amp;A)</source>
        <translation>&amp;Auto</translation>
    </message>
    <message>
        <source>1倍(&amp;1)</source>
        <translation>&amp;1x</translation>
    </message>
    <message>
        <source>2倍(&amp;2)</source>
        <translation>&amp;2x</translation>
    </message>
    <message>
        <source>3倍(&amp;3)</source>
        <translation>&amp;3x</translation>
    </message>
    <message>
        <source>4倍(&amp;4)</source>
        <translation>&amp;4x</translation>
    </message>
    <message>
        <source>全画面表示(&amp;F)</source>
        <translation>&amp;Full Screen</translation>
    </message>
    <message>
        <source>ウィンドウを離れたらポーズ(&amp;P)</source>
        <translation>&amp;Pause When Window Is Left</translation>
    </message>
    <message>
        <source>操作の設定(&amp;K)...</source>
        <translation>&amp;Controls...</translation>
    </message>
    <message>
        <source>リプレイを見る(&amp;W)...</source>
        <translation>&amp;Watch Replay...</translation>
    </message>
    <message>
        <source>リプレイを止める(&amp;T)</source>
        <translation>St&amp;op Replay</translation>
    </message>
    <message>
        <source>最後のゲームを保存(&amp;S)...</source>
        <translation>&amp;Save Last Game...</translation>
    </message>
    <message>
        <source>最後のゲームを保存</source>
        <translation>Save Last Game</translation>
    </message>
    <message>
        <source>リプレイ (*.replay)</source>
        <translation>Replays (*.replay)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; に書き込めません。
%2</source>
        <translation>Cannot write &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>リプレイを見る</source>
        <translation>Watch Replay</translation>
    </message>
    <message>
        <source>ぷりもは終了するところです。</source>
        <translation>Plimo is closing.</translation>
    </message>
    <message>
        <source>ぷりもはリプレイを再生中です。リプレイを止めてから開いてください。</source>
        <translation>Plimo is playing a replay. Stop the replay, then open the file.</translation>
    </message>
    <message>
        <source>ぷりもはメッセージかダイアログを表示中です。閉じてから開いてください。</source>
        <translation>Plimo is showing a message or a dialog. Close it, then open the file.</translation>
    </message>
    <message>
        <source>最後のゲームのリプレイを保存できませんでした（</source>
        <translation>The replay of the last game could not be saved (</translation>
    </message>
    <message>
        <source>）。
このあとのゲームも保存できないときは、もう知らせません。</source>
        <translation>).
If later games cannot be saved either, you will not be told again.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>ステージファイルを開く</source>
        <translation>Open Stage File</translation>
    </message>
    <message>
        <source>ステージファイル (*.stg)</source>
        <translation>Stage files (*.stg)</translation>
    </message>
    <message>
        <source>リプレイを読み込めません。
%1</source>
        <translation>Cannot read the replay.
%1</translation>
    </message>
    <message>
        <source>リプレイのステージファイル &quot;%1&quot; を読み込めません。</source>
        <translation>Cannot read the replay&apos;s stage file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ステージファイル &quot;%1&quot; はリプレイの記録の後に変更されています。
このリプレイは再生できません。</source>
        <translation>The stage file &quot;%1&quot; has changed since the replay was recorded.
This replay cannot be played.</translation>
    </message>
    <message>
        <source>リプレイ: %1</source>
        <translation>Replay: %1</translation>
    </message>
    <message>
        <source>リプレイ: 再生終了</source>
        <translation>Replay: finished</translation>
    </message>
    <message>
        <source>リプレイの再生が終わりました。</source>
        <translation>The replay has finished.</translation>
    </message>
    <message>
        <source>リプレイの再生が終わりました。
記録とは違う結果になりました。</source>
        <translation>The replay has finished.
It ended differently from the recording.</translation>
    </message>
    <message>
        <source>この画面には収まりません（%1×%2 まで）</source>
        <translation>Does not fit on this screen (up to %1×%2)</translation>
    </message>
    <message>
        <source>記録のファイルを読めません。今回の記録は保存されません。
%1</source>
        <translation>The records file cannot be read. The records of this game will not be saved.
%1</translation>
    </message>
    <message>
        <source>記録を保存できません。
%1</source>
        <translation>The records cannot be saved.
%1</translation>
    </message>
    <message>
        <source>タイム %1</source>
        <translation>Time %1</translation>
    </message>
    <message>
        <source>記録 %1</source>
        <translation>Best %1</translation>
    </message>
    <message>
        <source>記録 -</source>
        <translation>Best -</translation>
    </message>
    <message>
        <source>新記録</source>
        <translation>New record</translation>
    </message>
    <message>
        <source>タイムを表示(&amp;T)</source>
        <translation>Show &amp;Time</translation>
    </message>
    <message>
        <source>ゴーストと走る(&amp;G)</source>
        <translation>Race the &amp;Ghost</translation>
    </message>
    <message>
        <source>記録(&amp;R)...</source>
        <translation>&amp;Records...</translation>
    </message>
    <message>
        <source>進行状況を保存できませんでした。
%1</source>
        <translation>The progress could not be saved.
%1</translation>
    </message>
</context>
<context>
    <name>FormMusic</name>
    <message>
        <source>音楽ファイルを開く</source>
        <translation>Open Music File</translation>
    </message>
    <message>
        <source>プレイ中の音楽</source>
        <translation>Music while playing</translation>
    </message>
    <message>
        <source>クリアしたときの音楽</source>
        <translation>Music on stage clear</translation>
    </message>
    <message>
        <source>オールクリアの音楽</source>
        <translation>Music on clearing all</translation>
    </message>
    <message>
        <source>ミスしたときの音楽</source>
        <translation>Music on a miss</translation>
    </message>
    <message>
        <source>ゲームオーバーの音楽</source>
        <translation>Music on game over</translation>
    </message>
    <message>
        <source>音楽の設定</source>
        <translation>Music Settings</translation>
    </message>
    <message>
        <source>参照</source>
        <translation>Browse</translation>
    </message>
    <message>
        <source>音楽を鳴らす</source>
        <translation>Play music</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>MIDI シーケンサ (*.mid *.rmi);;すべてのファイル (*)</source>
        <translation>MIDI sequences (*.mid *.rmi);;All files (*)</translation>
    </message>
    <message>
        <source>音楽ファイル (*.mid *.midi *.rmi *.ogg *.mp3 *.wav *.flac)</source>
        <translation>Music files (*.mid *.midi *.rmi *.ogg *.mp3 *.wav *.flac)</translation>
    </message>
</context>
<context>
    <name>FormOption</name>
    <message>
        <source>ステージ情報</source>
        <translation>Stage Information</translation>
    </message>
    <message>
        <source>ステージ(&amp;S)</source>
        <translation>&amp;Stage</translation>
    </message>
    <message>
        <source>タイトル(&amp;T)</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <source>ステージの追加</source>
        <translation>Add Stage</translation>
    </message>
    <message>
        <source>ステージのサイズ変更</source>
        <translation>Resize Stage</translation>
    </message>
</context>
<context>
    <name>FormPict</name>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>背景色(&amp;B)</source>
        <translation>&amp;Background Colour</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟ読み込み(&amp;O)</source>
        <translation>&amp;Open Bitmap</translation>
    </message>
    <message>
        <source>摩擦力(&amp;F):</source>
        <translation>&amp;Friction:</translation>
    </message>
    <message>
        <source>残り人数(&amp;R):</source>
        <translation>&amp;Lives:</translation>
    </message>
</context>
<context>
    <name>FormSolve</name>
    <message>
        <source>ｸﾘｱできるか調べる</source>
        <translation>Check If Clearable</translation>
    </message>
    <message>
        <source>再生(&amp;P)</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>ｷｬﾝｾﾙ</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ｽﾃｰｼﾞ %1 を調べています…</source>
        <translation>Checking stage %1…</translation>
    </message>
    <message>
        <source>調べています… %1 状態 (%2 ﾃｨｯｸ先まで), %3 秒</source>
        <translation>Checking… %1 states (up to %2 ticks ahead), %3 s</translation>
    </message>
    <message>
        <source>
ｸﾘｱできます: %1 ﾃｨｯｸのﾙｰﾄをﾏｯﾌﾟに示しました。最短のﾙｰﾄを調べています。</source>
        <translation>
Clearable: a route of %1 ticks is shown on the map. Looking for the shortest route.</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>調べられません: %1</source>
        <translation>Cannot check: %1</translation>
    </message>
    <message>
        <source>%1 状態を %2 秒で調べました。</source>
        <translation>Checked %1 states in %2 s.</translation>
    </message>
    <message>
        <source>ｸﾘｱできます。最短 %1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました。
</source>
        <translation>Clearable. The shortest route, %1 ticks (%2 s), is shown on the map.
</translation>
    </message>
    <message>
        <source>ｸﾘｱできます。%1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました (最短かどうかは時間内にわかりませんでした)。
</source>
        <translation>Clearable. A route of %1 ticks (%2 s) is shown on the map (whether it is the shortest could not be found in time).
</translation>
    </message>
    <message>
        <source>ｸﾘｱできません。×印のﾊﾞﾅﾅ (%1 本) はどうやっても取れません。
</source>
        <translation>Not clearable. The bananas marked × (%1) cannot be reached in any way.
</translation>
    </message>
    <message>
        <source>中止しました。</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>時間内にはわかりませんでした。</source>
        <translation>No answer within the time allowed.</translation>
    </message>
    <message>
        <source>わかりませんでした (%1)。</source>
        <translation>Could not be found out (%1).</translation>
    </message>
    <message>
        <source>ｸﾘｱできます。%1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました (中止したので、最短のﾃｨｯｸ数はわかりません)。
</source>
        <translation>Clearable. A route of %1 ticks (%2 s) is shown on the map (stopped, so the fewest ticks are not known).
</translation>
    </message>
    <message>
        <source>無重力</source>
        <translation>Zero Gravity</translation>
    </message>
    <message>
        <source>低重力</source>
        <translation>Low Gravity</translation>
    </message>
    <message>
        <source>通常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>高重力</source>
        <translation>High Gravity</translation>
    </message>
    <message>
        <source>重力(&amp;G):</source>
        <translation>&amp;Gravity:</translation>
    </message>
</context>
<context>
    <name>FormStageSize</name>
    <message>
        <source>オプション</source>
        <translation>Stage Size</translation>
    </message>
    <message>
        <source>幅(&amp;W):</source>
        <translation>&amp;Width:</translation>
    </message>
    <message>
        <source>高さ(&amp;H):</source>
        <translation>&amp;Height:</translation>
    </message>
    <message>
        <source>バナナの数(&amp;B):</source>
        <translation>&amp;Bananas:</translation>
    </message>
    <message>
        <source>&amp;ｷｬﾝｾﾙ</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>FormToolBox</name>
    <message>
        <source>
左ﾄﾞﾗｯｸﾞ: ﾏｯﾌﾟに塗る（右ﾎﾞﾀﾝ: 消す）
Shift+ﾄﾞﾗｯｸﾞ: 四角形に塗る（右ﾎﾞﾀﾝ: 四角形を消す）
Ctrl+ｸﾘｯｸ: 同じﾀｲﾙのつながった所を塗りつぶす
Ctrl+ﾎｲｰﾙ, Ctrl++, Ctrl+-: ﾏｯﾌﾟの拡大・縮小（Ctrl+0: 等倍）</source>
        <translation>
Left drag: paint on the map (right button: erase)
Shift+drag: paint a rectangle (right button: erase a rectangle)
Ctrl+click: fill the connected area of the same tile
Ctrl+wheel, Ctrl++, Ctrl+-: zoom the map in and out (Ctrl+0: normal size)</translation>
    </message>
    <message>
        <source>移動領域</source>
        <translation>Open space</translation>
    </message>
    <message>
        <source>ブロック</source>
        <translation>Blocks</translation>
    </message>
    <message>
        <source>トゲ類</source>
        <translation>Spikes</translation>
    </message>
    <message>
        <source>ﾂｰﾙﾎﾞｯｸｽ</source>
        <translation>Toolbox</translation>
    </message>
    <message>
        <source>選択中のﾀｲﾙ</source>
        <translation>Selected tile</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>目次(&amp;C)</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <source>戻る(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>進む(&amp;F)</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>検索する言葉(&amp;S):</source>
        <translation>&amp;Search for:</translation>
    </message>
</context>
<context>
    <name>Input</name>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>ジャンプ</source>
        <translation>Jump</translation>
    </message>
    <message>
        <source>しゃがむ</source>
        <translation>Crouch</translation>
    </message>
    <message>
        <source>スマイル</source>
        <translation>Smile</translation>
    </message>
    <message>
        <source>ポーズ</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>自爆</source>
        <translation>Self-Destruct</translation>
    </message>
    <message>
        <source>下ボタン (A/×)</source>
        <translation>South (A/×)</translation>
    </message>
    <message>
        <source>右ボタン (B/○)</source>
        <translation>East (B/○)</translation>
    </message>
    <message>
        <source>左ボタン (X/□)</source>
        <translation>West (X/□)</translation>
    </message>
    <message>
        <source>上ボタン (Y/△)</source>
        <translation>North (Y/△)</translation>
    </message>
    <message>
        <source>左スティック押し込み</source>
        <translation>Left stick press</translation>
    </message>
    <message>
        <source>右スティック押し込み</source>
        <translation>Right stick press</translation>
    </message>
    <message>
        <source>十字キー↑</source>
        <translation>D-pad ↑</translation>
    </message>
    <message>
        <source>十字キー↓</source>
        <translation>D-pad ↓</translation>
    </message>
    <message>
        <source>十字キー←</source>
        <translation>D-pad ←</translation>
    </message>
    <message>
        <source>十字キー→</source>
        <translation>D-pad →</translation>
    </message>
    <message>
        <source>左スティック←</source>
        <translation>Left stick ←</translation>
    </message>
    <message>
        <source>左スティック→</source>
        <translation>Left stick →</translation>
    </message>
    <message>
        <source>左スティック↑</source>
        <translation>Left stick ↑</translation>
    </message>
    <message>
        <source>左スティック↓</source>
        <translation>Left stick ↓</translation>
    </message>
</context>
<context>
    <name>InstanceChannel</name>
    <message>
        <source>起動中のぷりもにファイルを渡せませんでした（%1）。</source>
        <translation>Could not hand the file to the running Plimo (%1).</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
</context>
<context>
    <name>MakerPage</name>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>ぷりもステージメーカー</source>
        <translation>Plimo Stage Maker</translation>
    </message>
    <message>
        <source>前に編集していた %1 がこのブラウザに残っています。</source>
        <translation>%1, which you were editing before, is still kept in this browser.</translation>
    </message>
    <message>
        <source>%1 の変更は保存されていません。変更を捨てて続けますか？</source>
        <translation>The changes to %1 are not saved. Discard them and go on?</translation>
    </message>
    <message>
        <source>アドレスのステージセットが base64url ではありません。</source>
        <translation>The stage set in the address is not base64url.</translation>
    </message>
    <message>
        <source>アドレスのステージセットを展開できません。</source>
        <translation>The stage set in the address cannot be unpacked.</translation>
    </message>
    <message>
        <source>ｸﾘｱできると確かめていないステージ: %1</source>
        <translation>Stages not proven clearable: %1</translation>
    </message>
    <message>
        <source>リンクをコピーしました。</source>
        <translation>The link has been copied.</translation>
    </message>
    <message>
        <source>リンク:</source>
        <translation>Link:</translation>
    </message>
    <message>
        <source>このページのプレイヤーにはステージセットを入れる場所がありません。</source>
        <translation>The player held by this page has no place for a stage set.</translation>
    </message>
    <message>
        <source>%1 を書き出しました。</source>
        <translation>%1 has been written.</translation>
    </message>
    <message>
        <source>ﾊﾞﾅﾅ %1 (%2, %3)</source>
        <translation>banana %1 (%2, %3)</translation>
    </message>
    <message>
        <source>取れないﾊﾞﾅﾅ: %1</source>
        <translation>Bananas out of reach: %1</translation>
    </message>
    <message>
        <source>新規作成</source>
        <translation>New</translation>
    </message>
    <message>
        <source>開く...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>リンクをコピー</source>
        <translation>Copy Link</translation>
    </message>
    <message>
        <source>編集用リンク</source>
        <translation>Link for Editing</translation>
    </message>
    <message>
        <source>Webページとして書き出す</source>
        <translation>Export as Web Page</translation>
    </message>
    <message>
        <source>テストプレイ</source>
        <translation>Test Play</translation>
    </message>
    <message>
        <source>ｸﾘｱできるか調べる</source>
        <translation>Check If Clearable</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>捨てる</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>1本指: 塗る。2本指: 動かす・拡大縮小。マーカーはドラッグで動かします。</source>
        <translation>One finger: paint. Two fingers: move and zoom. Drag a marker to move it.</translation>
    </message>
    <message>
        <source>見本のステージセット…</source>
        <translation>Sample stage sets…</translation>
    </message>
    <message>
        <source>
%1 ﾃｨｯｸ</source>
        <translation>
%1 ticks</translation>
    </message>
    <message>
        <source>（Enter かクリックで続けます）</source>
        <translation>(Enter or a click goes on)</translation>
    </message>
    <message>
        <source>残り %1 人、バナナ残り %2 本</source>
        <translation>%1 lives left, %2 bananas left</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>ぷりも</source>
        <translation>Plimo</translation>
    </message>
</context>
<context>
    <name>RecordsDialog</name>
    <message>
        <source>記録</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>スピード</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>重力</source>
        <translation>Gravity</translation>
    </message>
    <message>
        <source>反操作</source>
        <translation>Reverse</translation>
    </message>
    <message>
        <source>タイム</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>パー</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>あり</source>
        <translation>On</translation>
    </message>
    <message>
        <source>%1 ★</source>
        <translation>%1 ★</translation>
    </message>
    <message>
        <source>パーに並ぶ記録です</source>
        <translation>This record equals the par</translation>
    </message>
    <message>
        <source>このステージセットの記録はまだありません。</source>
        <translation>This stage set has no records yet.</translation>
    </message>
    <message>
        <source>タイムはステージの始めからクリアまでのティック数です。★はパー（最少ティック数）に並んだ記録です。</source>
        <translation>Times are the ticks from the start of the stage to its clear. ★ marks a record that equals the par (the fewest ticks).</translation>
    </message>
</context>
<context>
    <name>Replay</name>
    <message>
        <source>プレイはティック %1 (t=%2) で初めて記録と違います</source>
        <translation>the play first differs from the recording at tick %1 (t=%2)</translation>
    </message>
    <message>
        <source>プレイの終わりは %1 で、記録の終わりは %2 です</source>
        <translation>the play ends in %1 where the recording ends in %2</translation>
    </message>
    <message>
        <source>リプレイは記録のとおりに終わりました</source>
        <translation>the replay ended as recorded</translation>
    </message>
    <message>
        <source>リプレイ %1 を読めません: %2</source>
        <translation>cannot read the replay %1: %2</translation>
    </message>
    <message>
        <source>リプレイ %1: %2</source>
        <translation>the replay %1: %2</translation>
    </message>
    <message>
        <source>リプレイのステージファイル %1 を読めません</source>
        <translation>the stage file %1 of the replay cannot be read</translation>
    </message>
    <message>
        <source>ステージファイル %1 はリプレイが記録されたあとで変わっています</source>
        <translation>the stage file %1 has changed since the replay was recorded</translation>
    </message>
    <message>
        <source>%1 行目: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>終わりの行のあとに文字があります</source>
        <translation>text after the end line</translation>
    </message>
    <message>
        <source>plimo のリプレイではありません</source>
        <translation>not a plimo replay</translation>
    </message>
    <message>
        <source>リプレイの版 %1 は知りません</source>
        <translation>replay version %1 is not known</translation>
    </message>
    <message>
        <source>終わりの行の書き方がちがいます</source>
        <translation>the end line is malformed</translation>
    </message>
    <message>
        <source>終わりがイベントより前にあります</source>
        <translation>the end comes before the events</translation>
    </message>
    <message>
        <source>終わりがリプレイのイベントの届くより先にあります</source>
        <translation>the end lies further than the replay&apos;s events reach</translation>
    </message>
    <message>
        <source>確認の行の書き方がちがいます</source>
        <translation>the check line is malformed</translation>
    </message>
    <message>
        <source>確認が前の行より前の時刻です</source>
        <translation>the check comes before the previous line</translation>
    </message>
    <message>
        <source>イベントが前の行より前の時刻です</source>
        <translation>the event comes before the previous line</translation>
    </message>
    <message>
        <source>乱数の種の書き方がちがいます</source>
        <translation>the seed is malformed</translation>
    </message>
    <message>
        <source>成績の書き方がちがいます</source>
        <translation>the progress is malformed</translation>
    </message>
    <message>
        <source>ファイルの行の書き方がちがいます</source>
        <translation>the file line is malformed</translation>
    </message>
    <message>
        <source>ゲームの開始時刻の書き方がちがいます</source>
        <translation>the game&apos;s start time is malformed</translation>
    </message>
    <message>
        <source>ゲームのステージファイルのパスの書き方がちがいます</source>
        <translation>the game&apos;s stage path is malformed</translation>
    </message>
    <message>
        <source>設定の書き方がちがいます</source>
        <translation>the settings are malformed</translation>
    </message>
    <message>
        <source>乱数の種、成績、ゲームの開始より前にイベントがあります</source>
        <translation>the events begin before the seed, progress and game start</translation>
    </message>
    <message>
        <source>知らない行です: &quot;%1&quot;</source>
        <translation>unknown line &quot;%1&quot;</translation>
    </message>
    <message>
        <source>リプレイを読めません</source>
        <translation>the replay cannot be read</translation>
    </message>
    <message>
        <source>ファイルが空です</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>リプレイに終わりの行がありません（途中で切れていませんか？）</source>
        <translation>the replay has no end line (cut short?)</translation>
    </message>
    <message>
        <source>引用符で囲んだパスが壊れています</source>
        <translation>the quoted path is broken</translation>
    </message>
    <message>
        <source>&quot;%1&quot; の引数は一つまでです</source>
        <translation>&quot;%1&quot; takes at most one argument</translation>
    </message>
    <message>
        <source>&quot;%1&quot; は引数をとりません</source>
        <translation>&quot;%1&quot; takes no argument</translation>
    </message>
    <message>
        <source>&quot;%1&quot; には引数が要ります</source>
        <translation>&quot;%1&quot; needs an argument</translation>
    </message>
    <message>
        <source>知らないキーです: &quot;%1&quot; (Enter, Space, Left, Up, Right, Down かキーコードを使います)</source>
        <translation>unknown key &quot;%1&quot; (use Enter, Space, Left, Up, Right, Down or a key code)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; は数ではありません</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>知らない答え方です: &quot;%1&quot; (accept, decline, timeout のどれかです)</source>
        <translation>unknown answer &quot;%1&quot; (use accept, decline or timeout)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はミリ秒の時刻ではありません</source>
        <translation>&quot;%1&quot; is not a time in milliseconds</translation>
    </message>
    <message>
        <source>イベントに動詞がありません</source>
        <translation>the event has no verb</translation>
    </message>
    <message>
        <source>知らない動詞です: &quot;%1&quot;</source>
        <translation>unknown verb &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 行目: 時刻 %2 が前のイベントの時刻 %3 より前です</source>
        <translation>line %1: time %2 comes before the previous event&apos;s time %3</translation>
    </message>
    <message>
        <source>スクリプトを読めません</source>
        <translation>the script cannot be read</translation>
    </message>
    <message>
        <source>ファイル %1 の行がもう前にあります</source>
        <translation>the file %1 is named on an earlier line</translation>
    </message>
</context>
<context>
    <name>ReplayWatch</name>
    <message>
        <source>準備中…</source>
        <translation>Preparing…</translation>
    </message>
</context>
<context>
    <name>Sim</name>
    <message>
        <source>--unlock: &quot;%1&quot; というフラグはありません (smile, speed, select, gravity, zerog, reverse のどれかです)</source>
        <translation>--unlock: unknown flag &quot;%1&quot; (use smile, speed, select, gravity, zerog, reverse)</translation>
    </message>
    <message>
        <source>--unlock: リストがカンマで終わっています</source>
        <translation>--unlock: the list ends with a comma</translation>
    </message>
    <message>
        <source>ステージファイルが二つ以上あります (&quot;%1&quot; と &quot;%2&quot;)</source>
        <translation>more than one stage file given (&quot;%1&quot; and &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>知らないオプションです: %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>%1 には値が要ります</source>
        <translation>%1 needs a value</translation>
    </message>
    <message>
        <source>--ms: &quot;%1&quot; はミリ秒の整数ではありません</source>
        <translation>--ms: &quot;%1&quot; is not a whole number of milliseconds</translation>
    </message>
    <message>
        <source>--seed: &quot;%1&quot; は 0～4294967295 の数ではありません</source>
        <translation>--seed: &quot;%1&quot; is not a number from 0 to 4294967295</translation>
    </message>
    <message>
        <source>--total: &quot;%1&quot; は 0～5000 の数ではありません</source>
        <translation>--total: &quot;%1&quot; is not a number from 0 to 5000</translation>
    </message>
    <message>
        <source>--stage-folder: フォルダ名が空です</source>
        <translation>--stage-folder: the folder name is empty</translation>
    </message>
    <message>
        <source>--replay にはスクリプトもステージファイルもステージフォルダも付けられません: リプレイが自分のものを持っています</source>
        <translation>--replay takes no script, stage file or stage folder: the replay holds its own</translation>
    </message>
    <message>
        <source> (plimo-sim --help を見てください)</source>
        <translation> (see plimo-sim --help)</translation>
    </message>
    <message>
        <source>標準出力に書き込めません</source>
        <translation>cannot write to standard output</translation>
    </message>
    <message>
        <source>スクリプト %1 を読めません</source>
        <translation>cannot read the script %1</translation>
    </message>
    <message>
        <source>標準入力</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>--records: ファイル名が空です</source>
        <translation>--records: the file name is empty</translation>
    </message>
    <message>
        <source>--replay は記録を作りません: --records はスクリプトで動かすときだけ使えます</source>
        <translation>--replay makes no records: --records goes with a scripted run only</translation>
    </message>
    <message>
        <source>記録を読めません: %1</source>
        <translation>cannot read the records: %1</translation>
    </message>
    <message>
        <source>記録を書けません: %1</source>
        <translation>cannot write the records: %1</translation>
    </message>
</context>
<context>
    <name>Stage</name>
    <message>
        <source>文字「%1」は Shift_JIS で保存すると「%2」に変わります</source>
        <translation>the character &quot;%1&quot; turns into &quot;%2&quot; when saved in Shift_JIS</translation>
    </message>
    <message>
        <source>文字「%1」は Shift_JIS で表せません</source>
        <translation>the character &quot;%1&quot; has no Shift_JIS form</translation>
    </message>
    <message>
        <source>摩擦力</source>
        <translation>friction</translation>
    </message>
    <message>
        <source>ビットマップのパス</source>
        <translation>bitmap path</translation>
    </message>
    <message>
        <source>ステージ数</source>
        <translation>stage count</translation>
    </message>
    <message>
        <source>ライフ数</source>
        <translation>lives</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>background colour</translation>
    </message>
    <message>
        <source>%1 %2 が 1～30 の範囲外です</source>
        <translation>%1 %2 is outside 1 to 30</translation>
    </message>
    <message>
        <source>ステージ%1</source>
        <translation>stage %1</translation>
    </message>
    <message>
        <source>%1 のタイトル</source>
        <translation>title of %1</translation>
    </message>
    <message>
        <source>スタート位置 X</source>
        <translation>start X</translation>
    </message>
    <message>
        <source>スタート位置 Y</source>
        <translation>start Y</translation>
    </message>
    <message>
        <source>%1 の %2</source>
        <translation>%2 of %1</translation>
    </message>
    <message>
        <source>%1 %2 が 0～39 の範囲外です</source>
        <translation>%1 %2 is outside 0 to 39</translation>
    </message>
    <message>
        <source>%1 のバナナの数</source>
        <translation>banana count of %1</translation>
    </message>
    <message>
        <source>%1 %2 が 0～5 の範囲外です</source>
        <translation>%1 %2 is outside 0 to 5</translation>
    </message>
    <message>
        <source>%1 のバナナ%2</source>
        <translation>banana %2 of %1</translation>
    </message>
    <message>
        <source>%1 の %2 行目</source>
        <translation>row %2 of %1</translation>
    </message>
    <message>
        <source>最後の行（End またはエンディングの種類）</source>
        <translation>the last line (End or the ending type)</translation>
    </message>
    <message>
        <source>%1 %2 が %3を超えています</source>
        <translation>%1 %2 is beyond %3</translation>
    </message>
    <message>
        <source>エンディングの種類</source>
        <translation>ending type</translation>
    </message>
    <message>
        <source>16 ビットの範囲（-32768～32767）</source>
        <translation>the 16-bit range (-32768 to 32767)</translation>
    </message>
    <message>
        <source>ファイルが途中で終わっています（%1がありません）</source>
        <translation>the file ends early (%1 is missing)</translation>
    </message>
    <message>
        <source>Shift_JIS の文字として読めない行です</source>
        <translation>the line cannot be read as Shift_JIS characters</translation>
    </message>
    <message>
        <source>32 ビットの範囲</source>
        <translation>the 32-bit range</translation>
    </message>
    <message>
        <source>%1「%2」は数値ではないので 0 として読みます</source>
        <translation>%1 &quot;%2&quot; is not a number and reads as 0</translation>
    </message>
    <message>
        <source>フォルダです（ステージファイルではありません）</source>
        <translation>a folder (not a stage file)</translation>
    </message>
    <message>
        <source>名前付きパイプです（ステージファイルではありません）</source>
        <translation>a named pipe (not a stage file)</translation>
    </message>
    <message>
        <source>デバイスです（ステージファイルではありません）</source>
        <translation>a device (not a stage file)</translation>
    </message>
    <message>
        <source>ソケットです（ステージファイルではありません）</source>
        <translation>a socket (not a stage file)</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>ステージファイルにしては大きすぎます（16 MB を超えています）</source>
        <translation>too large for a stage file (over 16 MB)</translation>
    </message>
    <message>
        <source>ファイルを読めません: </source>
        <translation>cannot read the file: </translation>
    </message>
    <message>
        <source>ファイルを開けません: </source>
        <translation>cannot open the file: </translation>
    </message>
    <message>
        <source>改行を含んでいます</source>
        <translation>it contains a line break</translation>
    </message>
    <message>
        <source>二重引用符（&quot;）で始まっています</source>
        <translation>it starts with a double quote (&quot;)</translation>
    </message>
    <message>
        <source>カンマか前後の空白と、二重引用符（&quot;）を両方含んでいます</source>
        <translation>it contains both a comma or an edge space and a double quote (&quot;)</translation>
    </message>
    <message>
        <source>%1を保存できません: %2</source>
        <translation>cannot save the %1: %2</translation>
    </message>
    <message>
        <source>ステージ%1 が 40×40 マスより大きいです</source>
        <translation>stage %1 is larger than 40×40 cells</translation>
    </message>
    <message>
        <source>ステージ%1 のバナナの数が 0～5 の範囲外です</source>
        <translation>the banana count of stage %1 is outside 0 to 5</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>名前付きパイプです</source>
        <translation>a named pipe</translation>
    </message>
    <message>
        <source>デバイスです</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>%1（ステージファイルで置き換えません）</source>
        <translation>%1 (not replaced by a stage file)</translation>
    </message>
    <message>
        <source>ファイルを作れません: </source>
        <translation>cannot create the file: </translation>
    </message>
    <message>
        <source>ファイルを書き込めません: </source>
        <translation>cannot write the file: </translation>
    </message>
</context>
<context>
    <name>StageTool</name>
    <message>
        <source>摩擦力 %1 がエディタの範囲 0～20 の外です</source>
        <translation>friction %1 is outside the editor&apos;s range 0 to 20</translation>
    </message>
    <message>
        <source>ビットマップ「%1」が見つかりません（ゲームはそれまでのタイルのまま遊びます）</source>
        <translation>the bitmap &quot;%1&quot; is not found (the game plays on with the tiles it had)</translation>
    </message>
    <message>
        <source>ライフ数 %1 がエディタの範囲 1～100 の外です</source>
        <translation>lives %1 is outside the editor&apos;s range 1 to 100</translation>
    </message>
    <message>
        <source>エンディングの種類 %1 は 0, 1, 2 のどれでもありません（オールクリアの後も最後のステージが続きます）</source>
        <translation>ending type %1 is none of 0, 1, 2 (the last stage goes on after the all clear)</translation>
    </message>
    <message>
        <source>%1 のタイトルが 255 文字より長いです</source>
        <translation>the title of %1 is longer than 255 characters</translation>
    </message>
    <message>
        <source>%1 がエディタの最小の大きさ 3×3 マスより小さいです</source>
        <translation>%1 is smaller than the editor&apos;s smallest size of 3×3 cells</translation>
    </message>
    <message>
        <source>%1 にはバナナがないのでクリアできません</source>
        <translation>%1 has no banana, so it cannot be cleared</translation>
    </message>
    <message>
        <source>%1 のバナナ%2 %3 がステージの外にあるので取れません</source>
        <translation>banana %2 %3 of %1 is outside the stage and cannot be taken</translation>
    </message>
    <message>
        <source>%1 のスタート位置 %2</source>
        <translation>the start %2 of %1</translation>
    </message>
    <message>
        <source>%1 がステージの外です</source>
        <translation>%1 is outside the stage</translation>
    </message>
    <message>
        <source>%1 がステージの端（ミスになる場所）にあります: 始まるとすぐミスです</source>
        <translation>%1 is on the edge of the stage (where a miss happens): a miss right at the start</translation>
    </message>
    <message>
        <source>%1 がトゲの上です: 始まるとすぐミスです</source>
        <translation>%1 is on spikes: a miss right at the start</translation>
    </message>
    <message>
        <source>%1 がブロックの中です</source>
        <translation>%1 is inside a block</translation>
    </message>
    <message>
        <source>%1 がステージの幅 %2 マスより長いです（はみ出た分は読みません）</source>
        <translation>%1 is longer than the stage width of %2 cells (the rest is not read)</translation>
    </message>
    <message>
        <source>%1 の %2 列目に数字でない文字があります（何もないマスとして読みます）</source>
        <translation>%1 has a character that is not a digit in column %2 (read as an empty cell)</translation>
    </message>
    <message>
        <source>%1 はタイル 3～9 を使っていますが、ビットマップが指定されていません</source>
        <translation>%1 uses tiles 3 to 9, but no bitmap is given</translation>
    </message>
    <message>
        <source>&quot;%1&quot; に書き込めません</source>
        <translation>cannot write &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ブラウザ版の plimo.html が %1 のそばにありません（%2 と %3 を探しました）</source>
        <translation>the browser player plimo.html is not beside %1 (looked for %2 and %3)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; はブラウザ版ではありません（ステージセットを入れる場所がありません）</source>
        <translation>&quot;%1&quot; is not the browser player (no place for a stage set)</translation>
    </message>
    <message>
        <source>--stage には 1 以上のステージ番号が要ります</source>
        <translation>--stage needs a stage number from 1</translation>
    </message>
    <message>
        <source>--seconds には 0 より大きく 1000000 以下の秒数が要ります</source>
        <translation>--seconds needs a number of seconds above 0 and at most 1000000</translation>
    </message>
    <message>
        <source>--script にはファイル名が要ります</source>
        <translation>--script needs a file name</translation>
    </message>
    <message>
        <source>知らないオプションです: %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>ステージファイルが二つ以上あります</source>
        <translation>more than one stage file</translation>
    </message>
    <message>
        <source>ステージファイルがありません</source>
        <translation>no stage file</translation>
    </message>
    <message>
        <source>&quot;%1&quot; のステージは %2 個で、ステージ %3 はありません</source>
        <translation>&quot;%1&quot; has %2 stage(s), no stage %3</translation>
    </message>
    <message>
        <source>標準出力に書き込めません</source>
        <translation>cannot write to standard output</translation>
    </message>
    <message>
        <source>--gravity には 0 から 3 の重力が要ります</source>
        <translation>--gravity needs a gravity from 0 to 3</translation>
    </message>
    <message>
        <source>--speed には 25、50、100 のどれかが要ります</source>
        <translation>--speed needs 25, 50 or 100</translation>
    </message>
    <message>
        <source>gravity には 0 から 3 の重力が要ります</source>
        <translation>gravity needs a gravity from 0 to 3</translation>
    </message>
</context>
<context>
    <name>SystemInfoBox</name>
    <message>
        <source>ｼｽﾃﾑ情報</source>
        <translation>System Information</translation>
    </message>
    <message>
        <source>クリップボードにコピー</source>
        <translation>Copy to Clipboard</translation>
    </message>
</context>
<context>
    <name>TestPlay</name>
    <message>
        <source>クリア！ (%1 秒)</source>
        <translation>Cleared! (%1 s)</translation>
    </message>
    <message>
        <source>ゲームオーバー</source>
        <translation>Game over</translation>
    </message>
    <message>
        <source>中断 (%1 秒)</source>
        <translation>Stopped (%1 s)</translation>
    </message>
    <message>
        <source>テストプレイできません。
</source>
        <translation>Cannot test play.
</translation>
    </message>
    <message>
        <source>一時フォルダを作れません: %1</source>
        <translation>Cannot make a temporary folder: %1</translation>
    </message>
    <message>
        <source>
%1 ﾃｨｯｸ (ﾊﾟｰ %2 ﾃｨｯｸ)</source>
        <translation>
%1 ticks (par %2 ticks)</translation>
    </message>
</context>
<context>
    <name>TestPlayWindow</name>
    <message>
        <source>ﾃｽﾄﾌﾟﾚｲ</source>
        <translation>Test Play</translation>
    </message>
    <message>
        <source>ステージ%1を始められません。</source>
        <translation>Cannot start stage %1.</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>ぷりも</source>
        <translation>Plimo</translation>
    </message>
    <message>
        <source>ゲーム</source>
        <translation>game</translation>
    </message>
    <message>
        <source>メニュー</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>サンプルステージ</source>
        <translation>Sample stages</translation>
    </message>
    <message>
        <source>ファイルを開く...</source>
        <translation>Open File...</translation>
    </message>
    <message>
        <source>はじめから</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>自爆</source>
        <translation>Self-Destruct</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>リンクをコピー</source>
        <translation>Copy Link</translation>
    </message>
    <message>
        <source>コピーしました</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>コピーできませんでした。このアドレスをコピーしてください:</source>
        <translation>Could not copy. Please copy this address:</translation>
    </message>
    <message>
        <source>リプレイを保存</source>
        <translation>Save Replay</translation>
    </message>
    <message>
        <source>リプレイを見る</source>
        <translation>Watch Replay</translation>
    </message>
    <message>
        <source>最後まで</source>
        <translation>To the End</translation>
    </message>
    <message>
        <source>リプレイを止める</source>
        <translation>Stop Replay</translation>
    </message>
    <message>
        <source>操作の設定</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>指定ステージからスタート</source>
        <translation>Start from stage</translation>
    </message>
    <message>
        <source>スピード</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>速い</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>普通</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>遅い</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>重力</source>
        <translation>Gravity</translation>
    </message>
    <message>
        <source>無重力</source>
        <translation>Zero gravity</translation>
    </message>
    <message>
        <source>低重力</source>
        <translation>Low gravity</translation>
    </message>
    <message>
        <source>通常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>高重力</source>
        <translation>High gravity</translation>
    </message>
    <message>
        <source>反操作</source>
        <translation>Reverse controls</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>しゃがむ</source>
        <translation>Crouch</translation>
    </message>
    <message>
        <source>ジャンプ</source>
        <translation>Jump</translation>
    </message>
    <message>
        <source>バナナ</source>
        <translation>Bananas</translation>
    </message>
    <message>
        <source>リプレイ: </source>
        <translation>Replay: </translation>
    </message>
    <message>
        <source>(開いたファイル)</source>
        <translation>(opened file)</translation>
    </message>
    <message>
        <source>アドレスのステージセット</source>
        <translation>the stage set in the address</translation>
    </message>
    <message>
        <source>アドレスのステージセットが base64url ではありません。</source>
        <translation>The stage set in the address is not base64url.</translation>
    </message>
    <message>
        <source>アドレスのステージセットが DEFLATE で圧縮されたデータではありません。</source>
        <translation>The stage set in the address is not DEFLATE-compressed data.</translation>
    </message>
    <message>
        <source>アドレスのステージセットが大きすぎます(展開すると 16 MB を超えます)。</source>
        <translation>The stage set in the address is too large (over 16 MB once inflated).</translation>
    </message>
    <message>
        <source>このブラウザではゲームを動かせません: </source>
        <translation>This browser cannot run the game: </translation>
    </message>
    <message>
        <source>保存するゲームがありません。</source>
        <translation>There is no game to save.</translation>
    </message>
    <message>
        <source>リプレイファイル %1 を読めません: %2</source>
        <translation>Cannot read the replay file %1: %2</translation>
    </message>
    <message>
        <source>リプレイのステージファイル %1 がこのページにありません。「ファイルを開く...」で開いてから見てください。</source>
        <translation>The replay&apos;s stage file %1 is not in this page. Open it with &quot;Open File...&quot; first, then watch the replay.</translation>
    </message>
    <message>
        <source>リプレイ %1 を再生できません: %2</source>
        <translation>Cannot play the replay %1: %2</translation>
    </message>
    <message>
        <source>リプレイ %1: %2</source>
        <translation>Replay %1: %2</translation>
    </message>
    <message>
        <source>リプレイ %1 は大きすぎます（%2 MB を超えています）。</source>
        <translation>The replay %1 is too large (over %2 MB).</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>初期設定に戻す</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>欄を選んで Enter を押すかクリックし、新しいキーかパッドのボタンを押してください。Esc で変更をやめます。</source>
        <translation>Select a box and press Enter or click it, then press the new key or pad button. Esc cancels the change.</translation>
    </message>
    <message>
        <source>バナナを全部取るとステージクリア。トゲに触れたり下に落ちたりするとミスです。</source>
        <translation>Take every banana to clear the stage. Touching spikes or falling off is a miss.</translation>
    </message>
    <message>
        <source>← → で歩く、押し続けると走る。Space か ↑ でジャンプ(長く押すと低く遠くへ)。↓ でしゃがむ。F2 ではじめから、Ctrl+P で一時停止、Ctrl+S でリプレイを保存。メッセージは Enter か クリックで閉じます。キーは「操作の設定」で変えられます。</source>
        <translation>← → walk, held longer they run. Space or ↑ jumps (held longer: lower and farther). ↓ crouches. F2 restarts, Ctrl+P pauses, Ctrl+S saves the replay. Enter or a click closes a message. &quot;Controls&quot; changes the keys.</translation>
    </message>
    <message>
        <source>キーはゲームの画面が選ばれているあいだゲームに届きます(画面をクリックするか Tab で選びます)。ボタンやリストが選ばれているときは、キーはそのボタンやリストのものです。</source>
        <translation>Keys reach the game while the play area has the focus (click it or reach it with Tab). While a button or a list has the focus, the keys are its own.</translation>
    </message>
    <message>
        <source>ステージファイル(.stg)は「ファイルを開く...」かこのページへのドロップで遊べます。「リンクをコピー」で今のステージセットを遊べるアドレスをコピーします。</source>
        <translation>Play a stage file (.stg) with &quot;Open File...&quot; or by dropping it on this page. &quot;Copy Link&quot; copies an address that plays the current stage set.</translation>
    </message>
    <message>
        <source>ゲームパッドも使えます: 十字キーか左スティックで歩く、A(×)か上でジャンプ、X(□)でスマイル、スタートで一時停止。メッセージは A で閉じ、B でいいえ。タッチ画面では画面の下か左右のボタンで操作します。</source>
        <translation>Game pads work too: the d-pad or the left stick walks, A (×) or up jumps, X (□) smiles, Start pauses. A closes a message, B says no. On a touch screen, use the buttons below or beside the play area.</translation>
    </message>
    <message>
        <source>成績(バナナの合計と使えるようになったオプション)はこのブラウザに保存されます。</source>
        <translation>Your record (the banana total and the options unlocked) is kept in this browser.</translation>
    </message>
    <message>
        <source>ゲームはすべて記録されます。「リプレイを保存」で今のゲームのリプレイファイルを保存し、「リプレイを見る」でリプレイファイル(このページのものもパソコン版のものも)を再生して、記録どおりに終わるかを確かめます。</source>
        <translation>Every game is recorded. &quot;Save Replay&quot; saves the current game as a replay file; &quot;Watch Replay&quot; plays a replay file (from this page or the desktop game) and checks that it ends as recorded.</translation>
    </message>
    <message>
        <source>このページでは音は鳴りません(音楽も効果音もありません)。</source>
        <translation>This page plays no sound (no music, no sound effects).</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>ぷりも</source>
        <translation>Plimo</translation>
    </message>
    <message>
        <source>設定ファイルを読めないので、最初からの状態で遊びます。ファイルはそのまま残し、上書きしません。
</source>
        <translation>The settings file cannot be read, so the game starts from the beginning. The file is left as it is and not overwritten.
</translation>
    </message>
</context>
<context>
    <name>modKiller</name>
    <message>
        <source>ぷりもキラー</source>
        <translation>Plimo Killer</translation>
    </message>
    <message>
        <source>ぷりものセーブデータを削除しますか？</source>
        <translation>Delete Plimo&apos;s saved progress?</translation>
    </message>
    <message>
        <source>本当に削除してもよいのですね？</source>
        <translation>Are you really sure you want to delete it?</translation>
    </message>
    <message>
        <source>削除したデータは二度ともとに戻りませんがよいのですか？</source>
        <translation>Deleted data can never be brought back. Is that all right?</translation>
    </message>
    <message>
        <source>最後に訊きます。本当に削除するのですね？</source>
        <translation>Last question. You really want to delete it?</translation>
    </message>
    <message>
        <source>セーブデータを削除できませんでした。何も変更していません。</source>
        <translation>The saved progress could not be deleted. Nothing was changed.</translation>
    </message>
    <message>
        <source>ぷりものセーブデータを削除しました。</source>
        <translation>Plimo&apos;s saved progress has been deleted.</translation>
    </message>
</context>
</TS>
