#!/usr/bin/env python3
"""Fills plimo_en.ts from the table below (source text -> English) and marks
every entry finished. Run after lupdate has added new texts:
    python3 ui/translations/fill.py
A text missing from the table stays unfinished (the completeness test says so)."""
import os
import xml.etree.ElementTree as ET

ENGLISH = {
    # The game
    'ぷりも': 'Plimo',
    '操作の設定': 'Controls',
    '欄を選んで「変更」を押し (ダブルクリックでも)、新しいキーかパッドのボタンを押してください。Esc で変更をやめます。':
        'Select a box and press "Change" (or double-click it), then press the new key or pad button. Esc cancels the change.',
    'メニューのキーはいつでも使えます: %1': 'Menu keys always work: %1',
    'キー 1': 'Key 1',
    'キー 2': 'Key 2',
    'パッド 1': 'Pad 1',
    'パッド 2': 'Pad 2',
    'パッド 3': 'Pad 3',
    '変更(&C)': '&Change',
    '削除(&D)': '&Delete',
    '初期設定に戻す(&R)': '&Restore Defaults',
    'この欄はキーです。キーを押してください。': 'This box takes a key. Please press a key.',
    'この欄はパッドのボタンです。パッドのボタンを押してください。': 'This box takes a pad button. Please press a pad button.',
    '%1 はメニューの「%2」のキーです。ほかのキーを押してください。': '%1 is the key of the menu command "%2". Please press another key.',
    'キーを押す…': 'Press a key…',
    'ボタンを押す…': 'Press a button…',
    '%1 は「%2」と「%3」の両方に使われています。どちらかを変えてください。': '%1 is used for both "%2" and "%3". Please change one of them.',
    '%1のﾊﾞｰｼﾞｮﾝ情報': 'About %1',
    'ﾊﾞｰｼﾞｮﾝ ': 'Version ',
    'ｼｽﾃﾑ情報(&S)...': '&System Info...',
    'ﾊﾞｰｼﾞｮﾝ情報': 'About',
    'ﾊﾞｰｼﾞｮﾝ %1.%2.%3': 'Version %1.%2.%3',
    '速い': 'Fast',
    '普通': 'Normal',
    '遅い': 'Slow',
    '無重力': 'Zero Gravity',
    '低重力': 'Low Gravity',
    '通常': 'Normal',
    '高重力': 'High Gravity',
    'ﾍﾙﾌﾟの目次を表示できません。 このﾌﾟﾛｼﾞｪｸﾄに関連付けられたﾍﾙﾌﾟが存在しません。':
        'Cannot show the help contents. There is no help for this program.',
    'ゲーム(&G)': '&Game',
    'スタート(&S)': '&Start',
    '指定ステージからスタート(&E)': 'Start from Stag&e',
    'スピード(&E)': 'Sp&eed',
    '重力(&G)': '&Gravity',
    '反操作(&Ｒ)': '&Reverse Controls',
    '音楽の設定(&M)': '&Music Settings',
    'ポーズ(&P)': '&Pause',
    '自爆(&D)': 'Self-&Destruct',
    'ステージの読み込み(&R)': 'Open Stage Set(&R)',
    '終了(&X)': 'E&xit',
    'ヘルプ(&H)': '&Help',
    'ぷりものヘルプ(&H)': 'Plimo &Help',
    'ﾄﾋﾟｯｸの検索(&S)': '&Search Topics',
    'バージョン情報(&A)': '&About',
    '表示(&V)': '&View',
    'ウィンドウの大きさ(&Z)': 'Window Si&ze',
    '自動(&A)': '&Auto',
    '1倍(&1)': '&1x',
    '2倍(&2)': '&2x',
    '3倍(&3)': '&3x',
    '4倍(&4)': '&4x',
    '全画面表示(&F)': '&Full Screen',
    'この画面には収まりません（%1×%2 まで）': 'Does not fit on this screen (up to %1×%2)',
    'ウィンドウを離れたらポーズ(&P)': '&Pause When Window Is Left',
    '操作の設定(&K)...': '&Keys and Pads...',
    'リプレイを見る(&W)...': '&Watch Replay...',
    'リプレイを止める(&T)': 'S&top Replay',
    '最後のゲームを保存(&S)...': '&Save Last Game...',
    '最後のゲームを保存': 'Save Last Game',
    'リプレイ (*.replay)': 'Replays (*.replay)',
    '"%1" に書き込めません。\n%2': 'Cannot write "%1".\n%2',
    'リプレイを見る': 'Watch Replay',
    'ぷりもは終了するところです。': 'Plimo is closing.',
    'ぷりもはリプレイを再生中です。リプレイを止めてから開いてください。':
        'Plimo is playing a replay. Stop the replay, then open the file.',
    'ぷりもはメッセージかダイアログを表示中です。閉じてから開いてください。':
        'Plimo is showing a message or a dialog. Close it, then open the file.',
    '最後のゲームのリプレイを保存できませんでした（': 'The replay of the last game could not be saved (',
    '）。\nこのあとのゲームも保存できないときは、もう知らせません。':
        ').\nIf later games cannot be saved either, you will not be told again.',
    '、': ', ',
    'ステージファイルを開く': 'Open Stage File',
    'ステージファイル (*.stg)': 'Stage files (*.stg)',
    'リプレイを読み込めません。\n%1': 'Cannot read the replay.\n%1',
    'リプレイのステージファイル "%1" を読み込めません。': 'Cannot read the replay\'s stage file "%1".',
    'ステージファイル "%1" はリプレイの記録の後に変更されています。\nこのリプレイは再生できません。':
        'The stage file "%1" has changed since the replay was recorded.\nThis replay cannot be played.',
    'リプレイ: %1': 'Replay: %1',
    'リプレイ: 再生終了': 'Replay: finished',
    'リプレイの再生が終わりました。': 'The replay has finished.',
    'リプレイの再生が終わりました。\n記録とは違う結果になりました。':
        'The replay has finished.\nIt ended differently from the recording.',
    '音楽ファイルを開く': 'Open Music File',
    'MIDI シーケンサ (*.mid *.rmi);;すべてのファイル (*)': 'MIDI sequences (*.mid *.rmi);;All files (*)',
    'プレイ中の音楽': 'Music while playing',
    'クリアしたときの音楽': 'Music on clearing a stage',
    'オールクリアの音楽': 'Music on clearing all',
    'ミスしたときの音楽': 'Music on a miss',
    'ゲームオーバーの音楽': 'Music on game over',
    '音楽の設定': 'Music Settings',
    '参照': 'Browse',
    '音楽を鳴らす': 'Play music',
    'ｷｬﾝｾﾙ': 'Cancel',
    '&ｷｬﾝｾﾙ': '&Cancel',
    '準備中…': 'Preparing…',
    '設定ファイルを読めないので、最初からの状態で遊びます。ファイルはそのまま残し、上書きしません。\n':
        'The settings file cannot be read, so the game starts from the beginning. The file is left as it is and not overwritten.\n',
    '起動中のぷりもにファイルを渡せませんでした（%1）。': 'Could not hand the file to the running Plimo (%1).',
    # Shared windows
    '目次(&C)': '&Contents',
    '戻る(&B)': '&Back',
    '進む(&F)': '&Forward',
    '検索する言葉(&S):': '&Search for:',
    'ｼｽﾃﾑ情報': 'System Information',
    'クリップボードにコピー': 'Copy to Clipboard',
    '自動': 'Auto',
    # The editor
    'ｽﾃｰｼﾞﾌｧｲﾙ(*.stg)|*.stg': 'Stage files (*.stg)|*.stg',
    'ｽﾃｰｼﾞﾌｧｲﾙの読み込み': 'Open Stage File',
    'ｽﾃｰｼﾞﾌｧｲﾙの書き込み': 'Save Stage File',
    'ビットマップ読み込み': 'Load Bitmap',
    '参照(&R)': 'B&rowse',
    'ﾋﾞｯﾄﾏｯﾌﾟの読み込み': 'Load Bitmap',
    'ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp': 'Bitmaps (*.bmp)|*.bmp',
    'ぷりもステージメーカー': 'Plimo Stage Maker',
    'ﾌｧｲﾙ(&F)': '&File',
    '新規作成(&N)': '&New',
    '開く(&O)...': '&Open...',
    '上書き保存(&S)': '&Save',
    '名前を付けて保存(&A)...': 'Save &As...',
    '編集(&E)': '&Edit',
    '設定(&S)': '&Settings',
    '背景色設定(&C)': 'Background &Colour',
    'ﾋﾞｯﾄﾏｯﾌﾟ読み込み(&O)': '&Open Bitmap',
    '摩擦力(&F)': '&Friction',
    'ﾃｽﾄ(&T)': '&Test',
    'ﾃｽﾄﾌﾟﾚｲ(&P)': 'Test &Play',
    'ｸﾘｱできるか調べる(&C)': '&Check If Clearable',
    'ｳｨﾝﾄﾞｳ(&W)': '&Window',
    'ﾂｰﾙﾎﾞｯｸｽ(&T)': '&Toolbox',
    '設定(&B)': '&Settings',
    'ステージ情報(&O)': 'Stage &Options',
    'ｸﾞﾘｯﾄﾞ(&G)': '&Grid',
    '拡大表示(&I)': 'Zoom &In',
    '縮小表示(&D)': 'Zoom Out(&D)',
    '等倍表示(&N)': '&Normal Size',
    'ﾍﾙﾌﾟ(&H)': '&Help',
    '目次(&I)': 'Contents(&I)',
    'ﾊﾞｰｼﾞｮﾝ情報(&A)': '&About',
    '新規作成': 'New',
    '開く': 'Open',
    '上書き保存': 'Save',
    'ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ': 'Pop-up Hint',
    'ﾍﾙﾌﾟ': 'Help',
    " 'ﾎﾟｯﾌﾟｱｯﾌﾟ ﾋﾝﾄ' ﾎﾞﾀﾝのｺｰﾄﾞを追加します。": " Add the code for the 'Pop-up Hint' button.",
    '元に戻す(&U)': '&Undo',
    'やり直し(&R)': '&Redo',
    'ﾍﾙﾌﾟを表示できません。ﾍﾙﾌﾟ ﾌｧｲﾙ (%1) が見つかりません。': 'Cannot show the help. The help file (%1) was not found.',
    'ステージ情報': 'Stage Options',
    'ステージ(&S)': '&Stage',
    'タイトル(&T)': '&Title',
    'ステージの追加': 'Add Stage',
    'ステージのサイズ変更': 'Resize Stage',
    '設定': 'Settings',
    '背景色(&B)': '&Background Colour',
    '摩擦力(&F):': '&Friction:',
    '残り人数(&R):': '&Lives:',
    'ｸﾘｱできるか調べる': 'Check If Clearable',
    '再生(&P)': '&Play',
    'ｽﾃｰｼﾞ %1 を調べています…': 'Checking stage %1…',
    '調べています… %1 状態 (%2 ﾃｨｯｸ先まで), %3 秒': 'Checking… %1 states (up to %2 ticks ahead), %3 s',
    '\nｸﾘｱできます: %1 ﾃｨｯｸのﾙｰﾄをﾏｯﾌﾟに示しました。最短のﾙｰﾄを調べています。':
        '\nClearable: a route of %1 ticks is shown on the map. Looking for the shortest route.',
    '閉じる': 'Close',
    '調べられません: %1': 'Cannot check: %1',
    '%1 状態を %2 秒で調べました。': 'Checked %1 states in %2 s.',
    'ｸﾘｱできます。最短 %1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました。\n':
        'Clearable. The shortest route, %1 ticks (%2 s), is shown on the map.\n',
    'ｸﾘｱできます。%1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました (中止したので、最短のﾃｨｯｸ数はわかりません)。\n':
        'Clearable. A route of %1 ticks (%2 s) is shown on the map (stopped, so the fewest ticks are not known).\n',
    'ｸﾘｱできます。%1 ﾃｨｯｸ (%2 秒) のﾙｰﾄをﾏｯﾌﾟに示しました (最短かどうかは時間内にわかりませんでした)。\n':
        'Clearable. A route of %1 ticks (%2 s) is shown on the map (whether it is the shortest could not be found in time).\n',
    'ｸﾘｱできません。×印のﾊﾞﾅﾅ (%1 本) はどうやっても取れません。\n':
        'Not clearable. The bananas marked × (%1) cannot be reached in any way.\n',
    '中止しました。': 'Stopped.',
    '時間内にはわかりませんでした。': 'Could not be found out in time.',
    'わかりませんでした (%1)。': 'Could not be found out (%1).',
    'オプション': 'Options',
    '幅(&W):': '&Width:',
    '高さ(&H):': '&Height:',
    'バナナの数(&B):': '&Bananas:',
    '\n左ﾄﾞﾗｯｸﾞ: ﾏｯﾌﾟに塗る（右ﾎﾞﾀﾝ: 消す）\nShift+ﾄﾞﾗｯｸﾞ: 四角形に塗る（右ﾎﾞﾀﾝ: 四角形を消す）\nCtrl+ｸﾘｯｸ: 同じﾀｲﾙのつながった所を塗りつぶす\nCtrl+ﾎｲｰﾙ, Ctrl++, Ctrl+-: ﾏｯﾌﾟの拡大・縮小（Ctrl+0: 等倍）':
        '\nLeft drag: paint on the map (right button: erase)\nShift+drag: paint a rectangle (right button: erase a rectangle)\nCtrl+click: fill the connected area of the same tile\nCtrl+wheel, Ctrl++, Ctrl+-: zoom the map in and out (Ctrl+0: normal size)',
    '移動領域': 'Open space',
    'ブロック': 'Blocks',
    'トゲ類': 'Spikes',
    'ﾂｰﾙﾎﾞｯｸｽ': 'Toolbox',
    '選択中のﾀｲﾙ': 'Selected tile',
    'クリア！ (%1 秒)': 'Cleared! (%1 s)',
    'ゲームオーバー': 'Game over',
    '中断 (%1 秒)': 'Stopped (%1 s)',
    'テストプレイできません。\n': 'Cannot test play.\n',
    '一時フォルダを作れません: %1': 'Cannot make a temporary folder: %1',
    'ﾃｽﾄﾌﾟﾚｲ': 'Test Play',
    'ステージ%1を始められません。': 'Cannot start stage %1.',
    # The remover
    'ぷりもキラー': 'Plimo Killer',
    'ぷりものセーブデータを削除しますか？': "Delete Plimo's saved progress?",
    '本当に削除してもよいのですね？': 'Are you really sure you want to delete it?',
    '削除したデータは二度ともとに戻りませんがよいのですか？': 'Deleted data can never be brought back. Is that all right?',
    '最後に訊きます。本当に削除するのですね？': 'Last question. You really want to delete it?',
    'セーブデータを削除できませんでした。何も変更していません。': 'The saved progress could not be deleted. Nothing was changed.',
}


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'plimo_en.ts')
    tree = ET.parse(path)
    for message in tree.getroot().iter('message'):
        source = message.find('source').text or ''
        translation = message.find('translation')
        if source in ENGLISH:
            translation.text = ENGLISH[source]
            translation.attrib.pop('type', None)
    with open(path, 'w', encoding='utf-8') as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
        out.write(ET.tostring(tree.getroot(), encoding='unicode'))
        out.write('\n')


if __name__ == '__main__':
    main()
