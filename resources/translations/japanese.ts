<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja" sourcelanguage="en">
<context>
    <name></name>
    <message>
        <source>%0</source>
        <translation>%0</translation>
    </message>
    <message>
        <source>The data stream has read corrupt data.</source>
        <translation>データストリームが破損したデータを読み込みました。</translation>
    </message>
    <message>
        <source>The data stream has read past the end of the data.</source>
        <translation>データストリームがデータの末尾を越えて読み込みました。</translation>
    </message>
    <message>
        <source>The data stream cannot write to the underlying device.</source>
        <translation>データストリームが基盤のデバイスに書き込めません。</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Brimlow について</translation>
    </message>
    <message>
        <source>Build: %0</source>
        <translation>ビルド：%0</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Version %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Changelog&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow is a simple and lightweight image viewer&lt;br /&gt;whose purpose is to display images without any&lt;br /&gt;distractions such as buttons or frames, while still&lt;br /&gt;providing the most common image transformation tools.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licenses&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;バージョン %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;更新履歴&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow はシンプルで軽量な画像ビューアーです。&lt;br /&gt;ボタンや枠などに気を取られることなく画像を表示しつつ、&lt;br /&gt;よく使う画像変形ツールを備えることを&lt;br /&gt;目的としています。&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;ライセンス&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>Action</name>
    <message>
        <source>Actions</source>
        <translation>アクション</translation>
    </message>
    <message>
        <source>Pick color update</source>
        <translation>色の取得を更新</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>ウィンドウを移動</translation>
    </message>
    <message>
        <source>Header move window</source>
        <translation>ヘッダーでウィンドウを移動</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>ウィンドウのサイズを変更</translation>
    </message>
    <message>
        <source>Cursor update</source>
        <translation>カーソルを更新</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Open context menu</source>
        <translation>コンテキストメニューを開く</translation>
    </message>
    <message>
        <source>Context menu condition update</source>
        <translation>コンテキストメニューの条件を更新</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>常に最前面</translation>
    </message>
    <message>
        <source>Always on bottom</source>
        <translation>常に最背面</translation>
    </message>
    <message>
        <source>Always on top of...</source>
        <translation>常に次の上に表示...</translation>
    </message>
    <message>
        <source>More</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Toggle grid</source>
        <translation>グリッドの表示切り替え</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>グリッドにスナップ</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Pan (while maximized)</source>
        <translation>パン（最大化中）</translation>
    </message>
    <message>
        <source>Pan (while locked)</source>
        <translation>パン（ロック中）</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>パン</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>ズーム</translation>
    </message>
    <message>
        <source>Show color code</source>
        <translation>カラーコードを表示</translation>
    </message>
    <message>
        <source>Show image coordinates</source>
        <translation>画像の座標を表示</translation>
    </message>
    <message>
        <source>Select items</source>
        <translation>アイテムを選択</translation>
    </message>
    <message>
        <source>Continuous select</source>
        <translation>選択に追加</translation>
    </message>
    <message>
        <source>Continuous deselect</source>
        <translation>選択から除外</translation>
    </message>
    <message>
        <source>Move item</source>
        <translation>アイテムを移動</translation>
    </message>
    <message>
        <source>Axis snapped move item</source>
        <translation>軸に沿ってアイテムを移動</translation>
    </message>
    <message>
        <source>Neighbor snapped move item</source>
        <translation>隣接アイテムにスナップして移動</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>回転</translation>
    </message>
    <message>
        <source>Snapped rotate</source>
        <translation>スナップ回転</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>拡大縮小</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>反転</translation>
    </message>
    <message>
        <source>Transform gizmo</source>
        <translation>変形ギズモ</translation>
    </message>
    <message>
        <source>Snapped transform gizmo</source>
        <translation>スナップ付き変形ギズモ</translation>
    </message>
    <message>
        <source>Center transform gizmo</source>
        <translation>中心から変形ギズモ</translation>
    </message>
    <message>
        <source>Individual transform gizmo</source>
        <translation>個別の変形ギズモ</translation>
    </message>
    <message>
        <source>Change opacity</source>
        <translation>不透明度を変更</translation>
    </message>
    <message>
        <source>Crop selection</source>
        <translation>選択範囲をトリミング</translation>
    </message>
    <message>
        <source>Pan cropping</source>
        <translation>トリミング内をパン</translation>
    </message>
    <message>
        <source>Zoom cropping</source>
        <translation>トリミング内をズーム</translation>
    </message>
    <message>
        <source>Transform gizmo move</source>
        <translation>変形ギズモで移動</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Focus image</source>
        <translation>画像にフォーカス</translation>
    </message>
    <message>
        <source>Focus canvas</source>
        <translation>キャンバスにフォーカス</translation>
    </message>
    <message>
        <source>Focus next image</source>
        <translation>次の画像にフォーカス</translation>
    </message>
    <message>
        <source>Focus previous image</source>
        <translation>前の画像にフォーカス</translation>
    </message>
    <message>
        <source>Reset camera</source>
        <translation>カメラをリセット</translation>
    </message>
    <message>
        <source>Reset camera zoom</source>
        <translation>カメラのズームをリセット</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>グレースケール</translation>
    </message>
    <message>
        <source>Grayscale canvas</source>
        <translation>キャンバスをグレースケール</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>ズームイン</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>ズームアウト</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ノート</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>描画</translation>
    </message>
    <message>
        <source>Crop image</source>
        <translation>画像をトリミング</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>グループ化</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>グループ解除</translation>
    </message>
    <message>
        <source>Parent items</source>
        <translation>アイテムを親子付け</translation>
    </message>
    <message>
        <source>Optimize</source>
        <translation>最適化</translation>
    </message>
    <message>
        <source>Optimize canvas</source>
        <translation>キャンバスを最適化</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>選択を解除</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>最適</translation>
    </message>
    <message>
        <source>Arrange optimal</source>
        <translation>最適に配置</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>名前順</translation>
    </message>
    <message>
        <source>Arrange by name</source>
        <translation>名前順に配置</translation>
    </message>
    <message>
        <source>By path</source>
        <translation>パス順</translation>
    </message>
    <message>
        <source>Arrange by path</source>
        <translation>パス順に配置</translation>
    </message>
    <message>
        <source>By order</source>
        <translation>階層順</translation>
    </message>
    <message>
        <source>Arrange by order</source>
        <translation>階層順に配置</translation>
    </message>
    <message>
        <source>By addition</source>
        <translation>追加順</translation>
    </message>
    <message>
        <source>Arrange by addition</source>
        <translation>追加順に配置</translation>
    </message>
    <message>
        <source>Randomly</source>
        <translation>ランダム</translation>
    </message>
    <message>
        <source>Arrange randomly</source>
        <translation>ランダムに配置</translation>
    </message>
    <message>
        <source>Pack all and optimize</source>
        <translation>すべてまとめて最適化</translation>
    </message>
    <message>
        <source>Flip image horizontally</source>
        <translation>画像を左右反転</translation>
    </message>
    <message>
        <source>Flip image vertically</source>
        <translation>画像を上下反転</translation>
    </message>
    <message>
        <source>Reset cropping</source>
        <translation>トリミングをリセット</translation>
    </message>
    <message>
        <source>Reset transform</source>
        <translation>変形をリセット</translation>
    </message>
    <message>
        <source>Toggle bilinear sampling</source>
        <translation>バイリニア補間の切り替え</translation>
    </message>
    <message>
        <source>Toggle grayscale</source>
        <translation>グレースケールの切り替え</translation>
    </message>
    <message>
        <source>Toggle locked</source>
        <translation>ロックの切り替え</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>Send to back</source>
        <translation>最背面へ移動</translation>
    </message>
    <message>
        <source>Send to front</source>
        <translation>最前面へ移動</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>左揃え</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>右揃え</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>上揃え</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>下揃え</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>重ねる</translation>
    </message>
    <message>
        <source>Distribute horizontal</source>
        <translation>横に並べる</translation>
    </message>
    <message>
        <source>Distribute vertical</source>
        <translation>縦に並べる</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Normalize height</source>
        <translation>高さを揃える</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Normalize width</source>
        <translation>幅を揃える</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Normalize size</source>
        <translation>サイズを揃える</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面積</translation>
    </message>
    <message>
        <source>Normalize area</source>
        <translation>面積を揃える</translation>
    </message>
    <message>
        <source>Normalize scale</source>
        <translation>スケールを揃える</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編集</translation>
    </message>
    <message>
        <source>Edit item</source>
        <translation>アイテムを編集</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>すべて選択</translation>
    </message>
    <message>
        <source>Open source</source>
        <translation>ソースを開く</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>スライドショー</translation>
    </message>
    <message>
        <source>Slideshow selection</source>
        <translation>選択範囲のスライドショー</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the Brimlow window is maximized and the &apos;Lock window while maximized&apos; setting is set.</source>
        <translation>パンと同じですが、Brimlow ウィンドウが最大化され、「Lock window while maximized」設定が有効なときのみ動作します。</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the canvas is locked.</source>
        <translation>パンと同じですが、キャンバスがロックされているときのみ動作します。</translation>
    </message>
    <message>
        <source>Move around inside the canvas area by holding down the shortcut buttons while moving the cursor.</source>
        <translation>ショートカットボタンを押したままカーソルを動かすと、キャンバス内を移動します。</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag the cursor left or right to zoom in and out inside the canvas.</source>
        <translation>ショートカットボタンを押したままカーソルを左右にドラッグすると、キャンバス内をズームイン・アウトします。</translation>
    </message>
    <message>
        <source>Press and hold down the shortcut buttons anywhere in the Brimlow window to pick the color. RGB, HSV and HEX values will be shown in the info window and can be copied. When picking colors from an image inside Brimlow the image&apos;s opacity will be ignored.</source>
        <translation>Brimlow ウィンドウ内の任意の場所でショートカットボタンを押し続けると、色を取得します。RGB、HSV、HEX の値が情報ウィンドウに表示され、コピーできます。Brimlow 内の画像から色を取得する場合、画像の不透明度は無視されます。</translation>
    </message>
    <message>
        <source>Get info about the X and Y pixel coordinates in an image. 0, 0 is in the top left corner.</source>
        <translation>画像内のピクセルの X 座標と Y 座標を表示します。0, 0 は左上隅です。</translation>
    </message>
    <message>
        <source>Deselect all items other than the item under the mouse cursor or the items inside a dragged out rectangle.</source>
        <translation>マウスカーソルの下のアイテム、またはドラッグした矩形内のアイテム以外の選択をすべて解除します。</translation>
    </message>
    <message>
        <source>Add the item under the mouse cursor or all items inside a dragged out rectangle to the current selection.</source>
        <translation>マウスカーソルの下のアイテム、またはドラッグした矩形内のすべてのアイテムを現在の選択に追加します。</translation>
    </message>
    <message>
        <source>Remove the item under the mouse cursor or all items inside a dragged out rectangle from the current selection.</source>
        <translation>マウスカーソルの下のアイテム、またはドラッグした矩形内のすべてのアイテムを現在の選択から除外します。</translation>
    </message>
    <message>
        <source>Move the selected items by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>ショートカットボタンを押したままカーソルを目的の方向に動かすと、選択したアイテムを移動します。</translation>
    </message>
    <message>
        <source>Constrain images to move in straight lines.</source>
        <translation>画像の移動を直線方向に制限します。</translation>
    </message>
    <message>
        <source>Snap move images to the closest edges of other items.</source>
        <translation>移動する画像を他のアイテムの最も近い端にスナップします。</translation>
    </message>
    <message>
        <source>Resize an image or note, non-destructively. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>画像やノートのサイズを非破壊で変更します。ショートカットボタンを押したまま画像を左右に引っ張ります。</translation>
    </message>
    <message>
        <source>Rotate the selected items around the selection center by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>ショートカットボタンを押したままカーソルを目的の方向に動かすと、選択したアイテムを選択範囲の中心を軸に回転します。</translation>
    </message>
    <message>
        <source>Rotate the selected items to the nearest 45 degrees by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>ショートカットボタンを押したままカーソルを目的の方向に動かすと、選択したアイテムを 45 度単位で回転します。</translation>
    </message>
    <message>
        <source>Flip images manually by holding the shortcut buttons and dragging the cursor in the direction you want to flip them.</source>
        <translation>ショートカットボタンを押したまま反転したい方向にカーソルをドラッグすると、画像を手動で反転します。</translation>
    </message>
    <message>
        <source>Adjust the opacity of the selected image. Hold the shortcut buttons and drag the cursor left or right to decrease or increase opacity.</source>
        <translation>選択した画像の不透明度を調整します。ショートカットボタンを押したままカーソルを左右にドラッグすると、不透明度が増減します。</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag out a rectangle with the cursor to crop inside the selection. The cropping is non-destructive.</source>
        <translation>ショートカットボタンを押したままカーソルで矩形をドラッグすると、その範囲でトリミングします。トリミングは非破壊です。</translation>
    </message>
    <message>
        <source>Move the image around inside the cropping area by holding down the shortcut buttons and then dragging the image around.</source>
        <translation>ショートカットボタンを押したまま画像をドラッグすると、トリミング範囲内で画像を移動します。</translation>
    </message>
    <message>
        <source>Zoom in and out inside the cropped area. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>トリミング範囲内でズームイン・アウトします。ショートカットボタンを押したまま画像を左右に引っ張ります。</translation>
    </message>
    <message>
        <source>Zoom in on selected images. Repeat to go back to previous view.</source>
        <translation>選択した画像にズームインします。もう一度実行すると前の表示に戻ります。</translation>
    </message>
    <message>
        <source>Adjust the view so the full canvas is visible.</source>
        <translation>キャンバス全体が見えるように表示を調整します。</translation>
    </message>
    <message>
        <source>Step to the next image in the order of the hierarchy.</source>
        <translation>階層の順序で次の画像に移動します。</translation>
    </message>
    <message>
        <source>Step to the previous image in the order of the hierarchy.</source>
        <translation>階層の順序で前の画像に移動します。</translation>
    </message>
    <message>
        <source>The camera will be reset to the default position (0, 0) in the window.</source>
        <translation>カメラをウィンドウ内の既定の位置 (0, 0) にリセットします。</translation>
    </message>
    <message>
        <source>The view zoom will be reset to 100%.</source>
        <translation>表示のズームを 100% にリセットします。</translation>
    </message>
    <message>
        <source>Turn everything on the canvas into grayscale.</source>
        <translation>キャンバス上のすべてをグレースケールにします。</translation>
    </message>
    <message>
        <source>Zoom into the canvas by 10%.</source>
        <translation>キャンバスを 10% ズームインします。</translation>
    </message>
    <message>
        <source>Zoom out from the canvas by 10%.</source>
        <translation>キャンバスを 10% ズームアウトします。</translation>
    </message>
    <message>
        <source>Create a note for writing text. Move, rotate and resize like images.</source>
        <translation>テキストを書くためのノートを作成します。画像と同様に移動、回転、サイズ変更できます。</translation>
    </message>
    <message>
        <source>Draw simple lines with a pen tool.</source>
        <translation>ペンツールで簡単な線を描きます。</translation>
    </message>
    <message>
        <source>Group the selected items.</source>
        <translation>選択したアイテムをグループ化します。</translation>
    </message>
    <message>
        <source>Ungroup the selected items.</source>
        <translation>選択したアイテムのグループを解除します。</translation>
    </message>
    <message>
        <source>Parent the selected items to the first selected item.</source>
        <translation>選択したアイテムを最初に選択したアイテムの子にします。</translation>
    </message>
    <message>
        <source>Fit the canvas snugly around all the images on the board.</source>
        <translation>ボード上のすべての画像がぴったり収まるようにキャンバスを合わせます。</translation>
    </message>
    <message>
        <source>Deselect all selected images.</source>
        <translation>選択したすべての画像の選択を解除します。</translation>
    </message>
    <message>
        <source>Brimlow will try to pack everything to fit the current window size.</source>
        <translation>Brimlow は現在のウィンドウサイズに収まるようにすべてをまとめて配置します。</translation>
    </message>
    <message>
        <source>Arrange by name. Unnamed images will be ordered by file name.</source>
        <translation>名前順に配置します。名前のない画像はファイル名順になります。</translation>
    </message>
    <message>
        <source>Arrange by file path.</source>
        <translation>ファイルパス順に配置します。</translation>
    </message>
    <message>
        <source>Arrange by hierarchy order.</source>
        <translation>階層の順序で配置します。</translation>
    </message>
    <message>
        <source>Arrange by order of time added to the scene.</source>
        <translation>シーンに追加された時刻の順に配置します。</translation>
    </message>
    <message>
        <source>Arrange selected items randomly.</source>
        <translation>選択したアイテムをランダムに配置します。</translation>
    </message>
    <message>
        <source>Arrange all images for optimal space and then runs Optimize on the canvas.</source>
        <translation>すべての画像を最適な間隔で配置し、その後キャンバスの最適化を実行します。</translation>
    </message>
    <message>
        <source>Flip selection horizontally.</source>
        <translation>選択範囲を左右反転します。</translation>
    </message>
    <message>
        <source>Flip selection vertically.</source>
        <translation>選択範囲を上下反転します。</translation>
    </message>
    <message>
        <source>Reset the cropping and restore the image to its original shape and size.</source>
        <translation>トリミングをリセットし、画像を元の形とサイズに戻します。</translation>
    </message>
    <message>
        <source>Reset the size and rotation of an image.</source>
        <translation>画像のサイズと回転をリセットします。</translation>
    </message>
    <message>
        <source>Switch pixel interpolation of selected images between nearest neighbor and bilinear filtering. Useful for displaying pixel art.</source>
        <translation>選択した画像のピクセル補間を、ニアレストネイバーとバイリニアの間で切り替えます。ピクセルアートの表示に便利です。</translation>
    </message>
    <message>
        <source>Make the selected images grayscale.</source>
        <translation>選択した画像をグレースケールにします。</translation>
    </message>
    <message>
        <source>Lock or unlock the selected items. Locked items can&apos;t be selected for manipulation in the view but can be selected through the hierarchy.</source>
        <translation>選択したアイテムをロックまたはロック解除します。ロックしたアイテムはビューで選択して操作できませんが、階層から選択できます。</translation>
    </message>
    <message>
        <source>Read or edit a comment on the selected item.</source>
        <translation>選択したアイテムのコメントを表示・編集します。</translation>
    </message>
    <message>
        <source>Place selection under everything else.</source>
        <translation>選択範囲を他のすべての下に配置します。</translation>
    </message>
    <message>
        <source>Place selection on top of everything else.</source>
        <translation>選択範囲を他のすべての上に配置します。</translation>
    </message>
    <message>
        <source>Delete selected images from the scene.</source>
        <translation>選択した画像をシーンから削除します。</translation>
    </message>
    <message>
        <source>Push selected images to the left.</source>
        <translation>選択した画像を左に寄せます。</translation>
    </message>
    <message>
        <source>Push selected images to the right.</source>
        <translation>選択した画像を右に寄せます。</translation>
    </message>
    <message>
        <source>Push selected images to the top.</source>
        <translation>選択した画像を上に寄せます。</translation>
    </message>
    <message>
        <source>Push selected images to the bottom.</source>
        <translation>選択した画像を下に寄せます。</translation>
    </message>
    <message>
        <source>Stack selected images on top of each other in a pile in order of layering in the scene.</source>
        <translation>選択した画像を、シーン内の重なり順に一か所に重ねます。</translation>
    </message>
    <message>
        <source>Place out selected objects in a horizontal row.</source>
        <translation>選択したオブジェクトを横一列に並べます。</translation>
    </message>
    <message>
        <source>Place out selected objects in a vertical row.</source>
        <translation>選択したオブジェクトを縦一列に並べます。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same height, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>選択したサイズの基準（選択したすべての画像の平均、または最初に選択した画像）に基づいて、選択範囲の高さをすべて揃えます。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same width, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>選択したサイズの基準（選択したすべての画像の平均、または最初に選択した画像）に基づいて、選択範囲の幅をすべて揃えます。</translation>
    </message>
    <message>
        <source>Resize all selected items so their largest sides have the same size, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>選択したサイズの基準（選択したすべての画像の平均、または最初に選択した画像）に基づいて、選択したすべてのアイテムの長辺が同じサイズになるようにサイズを変更します。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same area, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>選択したサイズの基準（選択したすべての画像の平均、または最初に選択した画像）に基づいて、選択範囲の面積をすべて揃えます。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same scale, based on the average scale proportionate to the scene of the selected size source (average of all selected images or the first selected image).</source>
        <translation>選択したサイズの基準（選択したすべての画像の平均、または最初に選択した画像）のシーンに対する平均スケールに基づいて、選択範囲のスケールをすべて揃えます。</translation>
    </message>
    <message>
        <source>Start editing a selected item, such as a note or drawing.</source>
        <translation>ノートや描画など、選択したアイテムの編集を開始します。</translation>
    </message>
    <message>
        <source>Select everything in the scene.</source>
        <translation>シーン内のすべてを選択します。</translation>
    </message>
    <message>
        <source>Open the original location of an image, either locally on the computer or in the web browser.</source>
        <translation>画像の元の場所を、コンピューター上またはウェブブラウザーで開きます。</translation>
    </message>
    <message>
        <source>Focus on an image in the selection for 10s (by default, can be changed in settings) before automatically moving to the next in line.</source>
        <translation>選択範囲内の画像に 10 秒間（既定値、設定で変更可能）フォーカスしてから、自動的に次の画像に移ります。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>コマンドパレット</translation>
    </message>
    <message>
        <source>Show the command palette where you can search for and run all available commands.</source>
        <translation>使用可能なすべてのコマンドを検索して実行できるコマンドパレットを表示します。</translation>
    </message>
    <message>
        <source>Cancel progress</source>
        <translation>進行中の処理をキャンセル</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Open the help dialog.</source>
        <translation>ヘルプダイアログを開きます。</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Brimlow について</translation>
    </message>
    <message>
        <source>Hierarchy</source>
        <translation>階層</translation>
    </message>
    <message>
        <source>Show all items in the scene in a tree view.</source>
        <translation>シーン内のすべてのアイテムをツリー表示します。</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直す</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>マウス透過</translation>
    </message>
    <message>
        <source>Makes mouse clicks pass through Brimlow onto the application below. Together with Always on Top and setting Brimlow to semi-transparent this can, for example, be used to trace an image from Brimlow onto a painting program. To exit this mode, make sure Brimlow has focus by clicking on it in the taskbar/dock before using the shortcut.</source>
        <translation>マウスクリックを Brimlow の下にあるアプリケーションに通過させます。「常に最前面」と Brimlow の半透明化を組み合わせると、たとえば Brimlow の画像をペイントソフトでトレースできます。このモードを終了するには、タスクバー/Dock で Brimlow をクリックしてフォーカスを与えてからショートカットを使用してください。</translation>
    </message>
    <message>
        <source>Overlay selection</source>
        <translation>選択範囲をオーバーレイ</translation>
    </message>
    <message>
        <source>Every image will get an individual window and can be moved around separately. The background will be gone and the images will float on their own.</source>
        <translation>各画像が個別のウィンドウになり、別々に移動できます。背景はなくなり、画像がそれぞれ浮かんで表示されます。</translation>
    </message>
    <message>
        <source>Resize to selection</source>
        <translation>選択範囲に合わせてサイズ変更</translation>
    </message>
    <message>
        <source>Resize the Brimlow window to fit selected images. If nothing is selected, resizes the Brimlow window to fit all images in the scene.</source>
        <translation>選択した画像に合わせて Brimlow ウィンドウのサイズを変更します。何も選択していない場合は、シーン内のすべての画像に合わせます。</translation>
    </message>
    <message>
        <source>Lock window</source>
        <translation>ウィンドウをロック</translation>
    </message>
    <message>
        <source>Lock the Brimlow window in place so it cannot be accidentally moved.</source>
        <translation>Brimlow ウィンドウを固定し、誤って動かないようにします。</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>新しいウィンドウ</translation>
    </message>
    <message>
        <source>Open a new Brimlow window.</source>
        <translation>新しい Brimlow ウィンドウを開きます。</translation>
    </message>
    <message>
        <source>Lock canvas</source>
        <translation>キャンバスをロック</translation>
    </message>
    <message>
        <source>Lock everything on the canvas so items cannot be interacted with. Great when you don&apos;t want to accidentally move things around.</source>
        <translation>キャンバス上のすべてをロックし、アイテムを操作できないようにします。誤って動かしたくないときに便利です。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save the changes in your current file. Opens the Save as dialog if your scene isn&apos;t saved yet.</source>
        <translation>現在のファイルへの変更を保存します。シーンがまだ保存されていない場合は「名前を付けて保存」ダイアログを開きます。</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>Save your scene as a .brw file.</source>
        <translation>シーンを .brw ファイルとして保存します。</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>シーン</translation>
    </message>
    <message>
        <source>Export the canvas area as a single image to the chosen location.</source>
        <translation>キャンバス領域を 1 枚の画像として指定の場所にエクスポートします。</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>シーンをエクスポート</translation>
    </message>
    <message>
        <source>Selected as scene</source>
        <translation>選択範囲をシーンとして</translation>
    </message>
    <message>
        <source>Export the selected images as a single image to the chosen location.</source>
        <translation>選択した画像を 1 枚の画像として指定の場所にエクスポートします。</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>選択範囲をシーンとしてエクスポート</translation>
    </message>
    <message>
        <source>All images</source>
        <translation>すべての画像</translation>
    </message>
    <message>
        <source>Export all images as separate images to the chosen location.</source>
        <translation>すべての画像を個別の画像として指定の場所にエクスポートします。</translation>
    </message>
    <message>
        <source>Export all images</source>
        <translation>すべての画像をエクスポート</translation>
    </message>
    <message>
        <source>Selected images</source>
        <translation>選択した画像</translation>
    </message>
    <message>
        <source>Export selected images as separate images to the chosen location.</source>
        <translation>選択した画像を個別の画像として指定の場所にエクスポートします。</translation>
    </message>
    <message>
        <source>Export selected images</source>
        <translation>選択した画像をエクスポート</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Browse the computer and navigate to a previously saved Brimlow file to open it.</source>
        <translation>コンピューターを参照し、以前に保存した Brimlow ファイルを開きます。</translation>
    </message>
    <message>
        <source>Open scene location</source>
        <translation>シーンの場所を開く</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>画像を開く</translation>
    </message>
    <message>
        <source>Browse to import images from your computer.</source>
        <translation>コンピューターを参照して画像をインポートします。</translation>
    </message>
    <message>
        <source>New scene</source>
        <translation>新しいシーン</translation>
    </message>
    <message>
        <source>Reset the Brimlow canvas and clear any images. If there are images in the scene, an unsaved scene warning will pop up.</source>
        <translation>Brimlow のキャンバスをリセットし、画像をすべて消去します。シーンに画像がある場合は、未保存のシーンの警告が表示されます。</translation>
    </message>
    <message>
        <source>Increase application opacity</source>
        <translation>アプリケーションの不透明度を上げる</translation>
    </message>
    <message>
        <source>Increase the transparency of the whole Brimlow application.</source>
        <translation>Brimlow アプリケーション全体の透明度を上げます。</translation>
    </message>
    <message>
        <source>Decrease application opacity</source>
        <translation>アプリケーションの不透明度を下げる</translation>
    </message>
    <message>
        <source>Decrease the transparency of the whole Brimlow application.</source>
        <translation>Brimlow アプリケーション全体の透明度を下げます。</translation>
    </message>
    <message>
        <source>Simulate crash</source>
        <translation>クラッシュをシミュレート</translation>
    </message>
    <message>
        <source>Simulate assert</source>
        <translation>アサートをシミュレート</translation>
    </message>
    <message>
        <source>Brimlow will go fullscreen. Toggle off or move the window to go back to windowed mode.</source>
        <translation>Brimlow を全画面表示にします。切り替えをオフにするかウィンドウを動かすと、ウィンドウ表示に戻ります。</translation>
    </message>
    <message>
        <source>Minimize window to taskbar/dock. Click the icon in the taskbar/dock to restore the Brimlow window.</source>
        <translation>ウィンドウをタスクバー/Dock に最小化します。タスクバー/Dock のアイコンをクリックすると Brimlow ウィンドウが元に戻ります。</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will always stay on top of all other windows. Great for saving screen space!</source>
        <translation>有効にすると、Brimlow ウィンドウは常に他のすべてのウィンドウの前面に表示されます。画面スペースの節約に便利です！</translation>
    </message>
    <message>
        <source>Enable to make Brimlow show on top of a single application of your choice.</source>
        <translation>有効にすると、Brimlow を選択した 1 つのアプリケーションの前面に表示します。</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will stay below every other window.</source>
        <translation>有効にすると、Brimlow ウィンドウは他のすべてのウィンドウの背面に表示されます。</translation>
    </message>
    <message>
        <source>Exit the Brimlow application.</source>
        <translation>Brimlow アプリケーションを終了します。</translation>
    </message>
    <message>
        <source>Press the shortcut buttons to open the menu containing all the tools.</source>
        <translation>ショートカットボタンを押すと、すべてのツールを含むメニューが開きます。</translation>
    </message>
    <message>
        <source>Move the Brimlow window by pressing the shortcut buttons while moving the cursor.</source>
        <translation>ショートカットボタンを押しながらカーソルを動かすと、Brimlow ウィンドウを移動します。</translation>
    </message>
    <message>
        <source>Grab a corner or side of the Brimlow window to resize the Brimlow window.</source>
        <translation>Brimlow ウィンドウの角または辺をつかんでサイズを変更します。</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>モード</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>キャンバス</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>選択</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>整列</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>揃える</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Copy text formatting</source>
        <translation>テキストの書式をコピー</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Paste without formatting</source>
        <translation>書式なしで貼り付け</translation>
    </message>
    <message>
        <source>Paste text formatting</source>
        <translation>テキストの書式を貼り付け</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>ペン</translation>
    </message>
    <message>
        <source>Select pen tool</source>
        <translation>ペンツールを選択</translation>
    </message>
    <message>
        <source>Line tool</source>
        <translation>直線ツール</translation>
    </message>
    <message>
        <source>Select line tool</source>
        <translation>直線ツールを選択</translation>
    </message>
    <message>
        <source>Ellipse tool</source>
        <translation>楕円ツール</translation>
    </message>
    <message>
        <source>Select ellipse tool</source>
        <translation>楕円ツールを選択</translation>
    </message>
    <message>
        <source>Rectangle tool</source>
        <translation>矩形ツール</translation>
    </message>
    <message>
        <source>Select rectangle tool</source>
        <translation>矩形ツールを選択</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>消しゴム</translation>
    </message>
    <message>
        <source>Select eraser tool</source>
        <translation>消しゴムツールを選択</translation>
    </message>
    <message>
        <source>Pen color</source>
        <translation>ペンの色</translation>
    </message>
    <message>
        <source>Pen width large</source>
        <translation>ペンの太さ：大</translation>
    </message>
    <message>
        <source>Pen width medium</source>
        <translation>ペンの太さ：中</translation>
    </message>
    <message>
        <source>Pen width small</source>
        <translation>ペンの太さ：小</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>実線</translation>
    </message>
    <message>
        <source>Pen style solid</source>
        <translation>ペンのスタイル：実線</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>点線</translation>
    </message>
    <message>
        <source>Pen style dotted</source>
        <translation>ペンのスタイル：点線</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>矢印</translation>
    </message>
    <message>
        <source>Pen style arrow</source>
        <translation>ペンのスタイル：矢印</translation>
    </message>
    <message>
        <source>Cancel drawing</source>
        <translation>描画をキャンセル</translation>
    </message>
    <message>
        <source>Finish drawing shape</source>
        <translation>図形の描画を完了</translation>
    </message>
    <message>
        <source>Finish editing note</source>
        <translation>ノートの編集を完了</translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation>最近使ったファイルを開く</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>ピン留めを外す</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>最近使ったファイルから削除</translation>
    </message>
    <message>
        <source>Recent files settings</source>
        <translation>最近使ったファイルの設定</translation>
    </message>
    <message>
        <source>Unlock item</source>
        <translation>アイテムのロックを解除</translation>
    </message>
    <message>
        <source>Copy the current selection.</source>
        <translation>現在の選択範囲をコピーします。</translation>
    </message>
    <message>
        <source>Copy as file</source>
        <translation>ファイルとしてコピー</translation>
    </message>
    <message>
        <source>Copy the current selection as a temporary PNG file for pasting into file-only applications, for example a file browser.</source>
        <translation>現在の選択範囲を一時的な PNG ファイルとしてコピーし、ファイルブラウザーなどファイルしか受け付けないアプリケーションに貼り付けられるようにします。</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Duplicate the current selection.</source>
        <translation>現在の選択範囲を複製します。</translation>
    </message>
    <message>
        <source>Cut out the current selection.</source>
        <translation>現在の選択範囲を切り取ります。</translation>
    </message>
    <message>
        <source>Open most recent</source>
        <translation>最近使ったファイルを開く</translation>
    </message>
    <message>
        <source>Open the most recently opened Brimlow file.</source>
        <translation>最後に開いた Brimlow ファイルを開きます。</translation>
    </message>
    <message>
        <source>Manage images</source>
        <translation>画像の管理</translation>
    </message>
    <message>
        <source>Batch modify image resolution, image sizes, formats and the location of image data.</source>
        <translation>画像の解像度、画像サイズ、形式、画像データの保存場所をまとめて変更します。</translation>
    </message>
    <message>
        <source>Relink missing images</source>
        <translation>見つからない画像を再リンク</translation>
    </message>
    <message>
        <source>If Embed local images is disabled and images cannot be found on disk, a question mark will be displayed instead of the images. If images are moved or renamed, they can be relinked. Use this shortcut or double-click on an image to choose the new sources.</source>
        <translation>ローカル画像の埋め込みが無効で、画像がディスク上に見つからない場合、画像の代わりに疑問符が表示されます。画像を移動または名前変更した場合は再リンクできます。このショートカットを使うか、画像をダブルクリックして新しいソースを選択してください。</translation>
    </message>
    <message>
        <source>Replace image</source>
        <translation>画像を置き換え</translation>
    </message>
    <message>
        <source>Replace a single image with another one selected from disk.</source>
        <translation>1 枚の画像を、ディスクから選択した別の画像に置き換えます。</translation>
    </message>
    <message>
        <source>Grid none</source>
        <translation>グリッドなし</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>線のグリッド</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>線</translation>
    </message>
    <message>
        <source>Grid dots</source>
        <translation>点のグリッド</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>点</translation>
    </message>
    <message>
        <source>Preset %0</source>
        <translation>プリセット %0</translation>
    </message>
    <message>
        <source>Activate the color preset &apos;%0&apos; on the color settings page.</source>
        <translation>色の設定ページでカラープリセット「%0」を有効にします。</translation>
    </message>
    <message>
        <source>Title bar settings</source>
        <translation>タイトルバーの設定</translation>
    </message>
    <message>
        <source>%0 settings</source>
        <translation>%0 の設定</translation>
    </message>
    <message>
        <source>Open the %0 tab in the settings menu.</source>
        <translation>設定メニューの %0 タブを開きます。</translation>
    </message>
    <message>
        <source>Show add popup menu</source>
        <translation>追加ポップアップメニューを表示</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>ノートを追加</translation>
    </message>
    <message>
        <source>Set opacity %0%</source>
        <translation>不透明度を %0% に設定</translation>
    </message>
    <message>
        <source>%0%</source>
        <translation>%0%</translation>
    </message>
    <message>
        <source>Show opacity popup menu</source>
        <translation>不透明度ポップアップメニューを表示</translation>
    </message>
    <message>
        <source>Show organize menu</source>
        <translation>整理メニューを表示</translation>
    </message>
    <message>
        <source>Show misc popup menu</source>
        <translation>その他のポップアップメニューを表示</translation>
    </message>
    <message>
        <source>Show lock popup menu</source>
        <translation>ロックのポップアップメニューを表示</translation>
    </message>
    <message>
        <source>Enable to use the gizmo to crop the selected image. Hold %0 to lock the current aspect ratio, or %0 + %1 to lock it to a square.</source>
        <translation>有効にすると、ギズモで選択した画像をトリミングできます。%0 を押したままにすると現在の縦横比を固定し、%0 + %1 で正方形に固定します。</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>ファイルマネージャーで表示</translation>
    </message>
    <message>
        <source>Shows the currently loaded scene in the file manager.</source>
        <translation>現在読み込んでいるシーンをファイルマネージャーで表示します。</translation>
    </message>
</context>
<context>
    <name>AutoOptimizeRulesDialog</name>
    <message>
        <source>Rules</source>
        <translation>ルール</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>ルールを追加</translation>
    </message>
    <message>
        <source>Delete all rules</source>
        <translation>すべてのルールを削除</translation>
    </message>
    <message>
        <source>&lt;p&gt;Configure rules to apply optimizations to imported images. Select a rule, its limit, and an action to take when the limit is exceeded.&lt;/p&gt;&lt;p&gt;Available actions:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Downscale&lt;/strong&gt;: When imported, an image will be scaled down to the given size. The original image will be stored in the save file. This reduces runtime resource use, but can increase loading times.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Convert&lt;/strong&gt;: If the given limit is exceeded, the image will be converted to either JPG or PNG depending on if it has an alpha channel. This saves disk space and reduces loading times if the original images are large. Combine with size limits to apply downscaling to the stored image data, reducing resource usage further. &lt;strong&gt;Does not apply to linked images.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Ask&lt;/strong&gt;: Display a prompt that asks to convert the imported image if it exceeds the given limit.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Available rules:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Width/Height/Area&lt;/strong&gt;:If the imported image exceeds the given limit, it will be downscaled to that limit, preserving its aspect ratio. If the action following the rule is set to Downscale, the original image, in its original size, will be stored in the save file.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;File size&lt;/strong&gt;: Converts the image to JPG or PNG if it exceeds the given file size limit.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Format&lt;/strong&gt;: A comma-separated list of format extensions that should always be converted to JPG or PNG on import. Use &apos;*&apos; to convert all formats.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;インポートした画像に最適化を適用するルールを設定します。ルール、その上限、および上限を超えたときのアクションを選択してください。&lt;/p&gt;&lt;p&gt;使用できるアクション：&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;縮小&lt;/strong&gt;：インポート時に画像を指定したサイズに縮小します。元の画像は保存ファイルに保存されます。実行時のリソース使用量は減りますが、読み込み時間が長くなることがあります。&lt;/li&gt;&lt;li&gt;&lt;strong&gt;変換&lt;/strong&gt;：指定した上限を超えた場合、アルファチャンネルの有無に応じて画像を JPG または PNG に変換します。元の画像が大きい場合、ディスク容量を節約し読み込み時間を短縮できます。サイズの上限と組み合わせると、保存される画像データにも縮小が適用され、リソース使用量をさらに減らせます。&lt;strong&gt;リンクされた画像には適用されません。&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;確認&lt;/strong&gt;：インポートした画像が指定した上限を超えた場合、変換するかどうかを尋ねるメッセージを表示します。&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;使用できるルール：&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;幅/高さ/面積&lt;/strong&gt;：インポートした画像が指定した上限を超えた場合、縦横比を保ったまま上限まで縮小します。ルールに続くアクションが「縮小」の場合、元のサイズの元画像が保存ファイルに保存されます。&lt;/li&gt;&lt;li&gt;&lt;strong&gt;ファイルサイズ&lt;/strong&gt;：指定したファイルサイズの上限を超えた場合、画像を JPG または PNG に変換します。&lt;/li&gt;&lt;li&gt;&lt;strong&gt;形式&lt;/strong&gt;：インポート時に常に JPG または PNG に変換する形式の拡張子をカンマ区切りで指定します。すべての形式を変換するには &apos;*&apos; を使用します。&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>If</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>then</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation>ルールを削除</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected rule?</source>
        <translation>選択したルールを削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all rules?</source>
        <translation>すべてのルールを削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>This will overwrite any previously configured custom auto optimize rules.&lt;br&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>以前に設定したカスタムの自動最適化ルールはすべて上書きされます。&lt;br&gt;&lt;br&gt;続行しますか？</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>この選択をキュー全体に適用</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>今後のファイルにもこの選択を記憶</translation>
    </message>
    <message>
        <source>%0 exceeds the set auto optimize limits, optimize to apply the following changes:</source>
        <translation>%0 は設定された自動最適化の上限を超えています。最適化すると次の変更が適用されます：</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>形式：</translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation>寸法：</translation>
    </message>
    <message>
        <source>By converting, the original image data is not saved in the save file.</source>
        <translation>変換すると、元の画像データは保存ファイルに保存されません。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Delete rule warning</source>
        <translation>ルール削除の警告</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Delete rules warning</source>
        <translation>複数ルール削除の警告</translation>
    </message>
    <message>
        <source>Overwrite auto optimize rules</source>
        <translation>自動最適化ルールを上書き</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>Image exceeds auto optimize limit</source>
        <translation>画像が自動最適化の上限を超えています</translation>
    </message>
    <message>
        <source>Optimize image</source>
        <translation>画像を最適化</translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation>元のまま保持</translation>
    </message>
</context>
<context>
    <name>AutoSaveRecoveryDialog</name>
    <message>
        <source>Unknown (Locked) %0 (%1)</source>
        <translation>不明（ロック中） %0 (%1)</translation>
    </message>
    <message>
        <source>This autosave is not available to read/write:</source>
        <translation>この自動保存は読み書きできません：</translation>
    </message>
    <message>
        <source>Unknown (Corrupt) %0 (%1)</source>
        <translation>不明（破損） %0 (%1)</translation>
    </message>
    <message>
        <source>This autosave contains errors:</source>
        <translation>この自動保存にはエラーがあります：</translation>
    </message>
    <message>
        <source>This autosave is older than the existing save file.</source>
        <translation>この自動保存は既存の保存ファイルより古いものです。</translation>
    </message>
    <message>
        <source>Unsaved %0 (%1)</source>
        <translation>未保存 %0 (%1)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>The following files can be recovered from the autosave folder. Restore or discard them.</source>
        <translation>次のファイルを自動保存フォルダーから復元できます。復元するか破棄してください。</translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation>すべて破棄</translation>
    </message>
    <message>
        <source>The following file can be recovered from the autosave folder. Restore or discard it.</source>
        <translation>次のファイルを自動保存フォルダーから復元できます。復元するか破棄してください。</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>Are you sure you want to discard autosaves left over from previous sessions? You can not undo this action.</source>
        <translation>以前のセッションから残っている自動保存を破棄してもよろしいですか？この操作は元に戻せません。</translation>
    </message>
    <message>
        <source>Are you sure you want to restore this autosave that is older than the existing save file?</source>
        <translation>既存の保存ファイルより古いこの自動保存を復元してもよろしいですか？</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>更新日時</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Autosave recovery</source>
        <translation>自動保存の復元</translation>
    </message>
    <message>
        <source>Ask later</source>
        <translation>後で確認</translation>
    </message>
    <message>
        <source>Discard autosave warning</source>
        <translation>自動保存の破棄の警告</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Restore warning</source>
        <translation>復元の警告</translation>
    </message>
    <message>
        <source>%0 (damaged pictures)</source>
        <translation>%0（破損した画像あり）</translation>
    </message>
    <message>
        <source>This autosave holds %0 damaged pictures of %1. A restore keeps the rest of the board and shows these as missing pictures:</source>
        <translation>この自動保存の画像 %1 枚のうち %0 枚が破損しています。復元するとボードの残りは保持され、これらは見つからない画像として表示されます:</translation>
    </message>
    <message>
        <source>%0 pictures of this autosave were stored without a checksum and cannot be checked:</source>
        <translation>この自動保存の画像 %0 枚はチェックサムなしで保存されており、確認できません:</translation>
    </message>
    <message>
        <source>%0 (Checking...)</source>
        <translation>%0（確認中...）</translation>
    </message>
    <message>
        <source>%0 (Checking... %1%)</source>
        <translation>%0（確認中... %1%）</translation>
    </message>
</context>
<context>
    <name>AutoUpdater</name>
    <message>
        <source>No address is configured for update checks.</source>
        <translation>アップデート確認用のアドレスが設定されていません。</translation>
    </message>
    <message>
        <source>Refused to fetch update data from %0: only https addresses are used for updates.</source>
        <translation>%0 からのアップデートデータの取得を拒否しました：アップデートには https のアドレスのみ使用します。</translation>
    </message>
    <message>
        <source>Brimlow updater</source>
        <translation>Brimlow アップデーター</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>The update server did not answer within %0 seconds.</source>
        <translation>アップデートサーバーが %0 秒以内に応答しませんでした。</translation>
    </message>
    <message>
        <source>Latest version reported from the server: %0</source>
        <translation>サーバーが報告した最新バージョン：%0</translation>
    </message>
    <message>
        <source>Incomplete update data received from the server.</source>
        <translation>サーバーから受信したアップデートデータが不完全です。</translation>
    </message>
    <message>
        <source>A new version is available: %0</source>
        <translation>新しいバージョンがあります：%0</translation>
    </message>
    <message>
        <source>Failed to load changelog. It can be found &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Reason: %1</source>
        <translation>更新履歴を読み込めませんでした。&lt;a href=&quot;%0&quot;&gt;こちら&lt;/a&gt;で確認できます。&lt;br&gt;&lt;br&gt;理由：%1</translation>
    </message>
    <message>
        <source>No changes found, you can find the full changelog &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.</source>
        <translation>変更は見つかりませんでした。すべての更新履歴は&lt;a href=&quot;%0&quot;&gt;こちら&lt;/a&gt;で確認できます。</translation>
    </message>
    <message>
        <source>Fetching update information</source>
        <translation>アップデート情報を取得中</translation>
    </message>
    <message>
        <source>Loading changelog...</source>
        <translation>変更履歴を読み込み中...</translation>
    </message>
    <message>
        <source>Downloading new files</source>
        <translation>新しいファイルをダウンロード中</translation>
    </message>
    <message>
        <source>Check &lt;a href=&quot;details&quot;&gt;details&lt;/a&gt; or try &lt;a href=&quot;download&quot;&gt;downloading&lt;/a&gt; Brimlow again.</source>
        <translation>&lt;a href=&quot;details&quot;&gt;詳細&lt;/a&gt;を確認するか、Brimlow をもう一度&lt;a href=&quot;download&quot;&gt;ダウンロード&lt;/a&gt;してください。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>変更履歴</translation>
    </message>
    <message>
        <source>Refused to download update files from &quot;%0&quot;: only https addresses are used for updates.</source>
        <translation>「%0」からの更新ファイルのダウンロードを拒否しました：更新には https のアドレスのみを使用します。</translation>
    </message>
    <message>
        <source>The file is larger than %0.</source>
        <translation>ファイルが %0 を超えています。</translation>
    </message>
    <message>
        <source>Nothing to download.</source>
        <translation>ダウンロードするものはありません。</translation>
    </message>
    <message>
        <source>%0 ended with exit code %1 instead of %2.</source>
        <translation>%0 は終了コード %2 ではなく %1 で終了しました。</translation>
    </message>
    <message>
        <source>Updating files</source>
        <translation>ファイルを更新中</translation>
    </message>
    <message>
        <source>Finished updating</source>
        <translation>更新が完了しました</translation>
    </message>
    <message>
        <source>Restart Brimlow</source>
        <translation>Brimlow を再起動</translation>
    </message>
    <message>
        <source>Closing processes</source>
        <translation>プロセスを終了中</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
    <message>
        <source>Files in use</source>
        <translation>使用中のファイル</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>The following processes need to be closed before continuing.&lt;br&gt;&lt;br&gt;Either close them manually and press Retry or press Continue to close them automatically.</source>
        <translation>続行する前に次のプロセスを終了する必要があります。&lt;br&gt;&lt;br&gt;手動で終了してから［再試行］を押すか、［続行］を押して自動的に終了してください。</translation>
    </message>
    <message>
        <source>The former %0 is kept at %1.</source>
        <translation>以前の %0 は %1 に保存されています。</translation>
    </message>
    <message>
        <source>Updates of this installation come from the system&apos;s package manager.</source>
        <translation>このインストールの更新はシステムのパッケージマネージャーから提供されます。</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>Update warning</source>
        <translation>更新の警告</translation>
    </message>
    <message>
        <source>Multiple instances of Brimlow are running. Please close them before updating.</source>
        <translation>Brimlow のインスタンスが複数実行されています。更新する前に終了してください。</translation>
    </message>
    <message>
        <source>Failed to start update process.</source>
        <translation>更新プロセスを開始できませんでした。</translation>
    </message>
    <message>
        <source>Failed to load changelog.&lt;br&gt;&lt;br&gt;Reason: %0</source>
        <translation>更新履歴を読み込めませんでした。&lt;br&gt;&lt;br&gt;理由：%0</translation>
    </message>
    <message>
        <source>No changes found.</source>
        <translation>変更は見つかりませんでした。</translation>
    </message>
    <message>
        <source>The server&apos;s reply is larger than %0.</source>
        <translation>サーバーの応答が %0 を超えています。</translation>
    </message>
</context>
<context>
    <name>BaseFrame</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>ColorCustomizer</name>
    <message>
        <source>Colors</source>
        <translation>色</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>現在</translation>
    </message>
    <message>
        <source>Select %0 color</source>
        <translation>%0の色を選択</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>プリセットを削除</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the &apos;%0&apos; preset?</source>
        <translation>プリセット「%0」を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Save to preset</source>
        <translation>プリセットに保存</translation>
    </message>
    <message>
        <source>Select which preset to save the current color setup to:</source>
        <translation>現在の色設定を保存するプリセットを選択してください：</translation>
    </message>
    <message>
        <source>Theme presets</source>
        <translation>テーマのプリセット</translation>
    </message>
    <message>
        <source>Save current to preset</source>
        <translation>現在の設定をプリセットに保存</translation>
    </message>
</context>
<context>
    <name>ColorPickerButton</name>
    <message>
        <source>Click and hold down on the color picker button and drag to pick a color off the screen.</source>
        <translation>スポイトボタンを押したままドラッグすると、画面上の色を取得できます。</translation>
    </message>
</context>
<context>
    <name>ColorSelector</name>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Select color</source>
        <translation>色を選択</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>クリア</translation>
    </message>
</context>
<context>
    <name>ColorValuesWidget</name>
    <message>
        <source>Copy HEX value to clipboard</source>
        <translation>HEX 値をクリップボードにコピー</translation>
    </message>
    <message>
        <source>Copy CSS value to clipboard</source>
        <translation>CSS 値をクリップボードにコピー</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>クリップボードにコピーしました！</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Command Palette</source>
        <translation>コマンドパレット</translation>
    </message>
</context>
<context>
    <name>CommentDialog</name>
    <message>
        <source>Comment</source>
        <translation>コメント</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Comment %0</source>
        <translation>コメント %0</translation>
    </message>
    <message>
        <source>Comment warning</source>
        <translation>コメントの警告</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>Are you sure you want to discard all changes?</source>
        <translation>すべての変更を破棄してもよろしいですか？</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>今後表示しない</translation>
    </message>
    <message>
        <source>Remember my choice</source>
        <translation>選択を記憶する</translation>
    </message>
    <message>
        <source>Save choice</source>
        <translation>選択を保存</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>CoordinatePickerDialog</name>
    <message>
        <source>Copied to clipboard!</source>
        <translation>クリップボードにコピーしました！</translation>
    </message>
    <message>
        <source>Marked area</source>
        <translation>マークした範囲</translation>
    </message>
    <message>
        <source>Copy name</source>
        <translation>名前をコピー</translation>
    </message>
    <message>
        <source>Copy source</source>
        <translation>ソースをコピー</translation>
    </message>
    <message>
        <source>Copy origin</source>
        <translation>取得元をコピー</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>%0 x %1 px</source>
        <translation>%0 x %1 px</translation>
    </message>
</context>
<context>
    <name>CopyPasteHandler</name>
    <message>
        <source>Saving copy</source>
        <translation>コピーを保存中</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>コピー中</translation>
    </message>
    <message>
        <source>The clipboard holds nothing that can be pasted.</source>
        <translation>クリップボードに貼り付けられるものがありません。</translation>
    </message>
    <message>
        <source>Nothing could be read from the clipboard:
the program holding its contents handed over no data.
Try pasting again.</source>
        <translation>クリップボードから何も読み取れませんでした：
内容を保持しているプログラムからデータが渡されませんでした。
もう一度貼り付けてください。</translation>
    </message>
    <message>
        <source>The list of files on the clipboard is too long to arrive:
the program holding it did not hand it over within the %1 seconds a transfer is given.
Copy fewer files at a time; at most %2 can be pasted at once.</source>
        <translation>クリップボード上のファイル一覧が長すぎて受け取れません:
保持しているプログラムが、転送に与えられた %1 秒以内に渡しませんでした。
一度にコピーするファイルを減らしてください。一度に貼り付けられるのは最大 %2 個です。</translation>
    </message>
</context>
<context>
    <name>CustomizeSettings</name>
    <message>
        <source>Empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>Default:</source>
        <translation>既定値：</translation>
    </message>
    <message>
        <source>%0 + Dbl click to restore default</source>
        <translation>%0 + ダブルクリックで既定値に戻す</translation>
    </message>
    <message>
        <source>On</source>
        <translation>オン</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>変更を適用</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>DownloadBuffer</name>
    <message>
        <source>The download is larger than %0 bytes.</source>
        <translation>ダウンロードが %0 バイトを超えています。</translation>
    </message>
</context>
<context>
    <name>Draw</name>
    <message>
        <source>Drawing</source>
        <translation>描画</translation>
    </message>
</context>
<context>
    <name>DrawToolbar</name>
    <message>
        <source>Hold %0 to aspect lock.</source>
        <translation>%0 を押したままで縦横比を固定します。</translation>
    </message>
    <message>
        <source>Pen width</source>
        <translation>ペンの太さ</translation>
    </message>
    <message>
        <source>Pen style</source>
        <translation>ペンのスタイル</translation>
    </message>
    <message>
        <source>Drawing parented to %0.</source>
        <translation>描画を %0 の子にしました。</translation>
    </message>
    <message>
        <source>Hold %0 to draw horizontal or vertical lines.</source>
        <translation>%0 を押したままにすると水平または垂直の線を描きます。</translation>
    </message>
    <message>
        <source>Finish the line by pressing either %0, %1, or double click, or click the starting point to close the loop.&lt;br&gt;&lt;br&gt;Hold %2 to draw horizontal or vertical lines.</source>
        <translation>%0 または %1 を押すか、ダブルクリックして線を終了します。始点をクリックすると閉じた線になります。&lt;br&gt;&lt;br&gt;%2 を押したままにすると水平または垂直の線を描きます。</translation>
    </message>
    <message>
        <source>Hold %0 when another tool is selected to temporarily switch to the eraser.</source>
        <translation>別のツールを選択中に %0 を押したままにすると、一時的に消しゴムに切り替わります。</translation>
    </message>
    <message>
        <source>Select pen color</source>
        <translation>ペンの色を選択</translation>
    </message>
</context>
<context>
    <name>EmptySceneWidget</name>
    <message>
        <source>Drag and drop images here</source>
        <translation>ここに画像をドラッグ＆ドロップ</translation>
    </message>
    <message>
        <source>or</source>
        <translation>または</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Copy error to clipboard</source>
        <translation>エラーをクリップボードにコピー</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>クリップボードにコピーしました！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>Source not found.</source>
        <translation>ソースが見つかりません。</translation>
    </message>
    <message>
        <source>Access denied: %0</source>
        <translation>アクセスが拒否されました：%0</translation>
    </message>
    <message>
        <source>Failed to install file associations for .brw files.</source>
        <translation>.brw ファイルのファイル関連付けをインストールできませんでした。</translation>
    </message>
    <message>
        <source>Failed to uninstall file associations for .brw files. Running Brimlow as admin might solve this problem.</source>
        <translation>.brw ファイルのファイル関連付けをアンインストールできませんでした。Brimlow を管理者として実行すると解決する場合があります。</translation>
    </message>
    <message>
        <source>Could not open scene location.</source>
        <translation>シーンの場所を開けませんでした。</translation>
    </message>
    <message>
        <source>Failed flushing changes to disk.</source>
        <translation>変更をディスクに書き込めませんでした。</translation>
    </message>
    <message>
        <source>Failed executing command line: %0</source>
        <translation>コマンドラインを実行できませんでした：%0</translation>
    </message>
    <message>
        <source>Failed to restart Brimlow, please restart manually.</source>
        <translation>Brimlow を再起動できませんでした。手動で再起動してください。</translation>
    </message>
    <message>
        <source>Failed to install thumbnail provider. A reinstall might solve this problem.</source>
        <translation>サムネイルプロバイダーをインストールできませんでした。再インストールすると解決する場合があります。</translation>
    </message>
    <message>
        <source>Missing thumbnail handler: %0</source>
        <translation>サムネイルハンドラーがありません：%0</translation>
    </message>
    <message>
        <source>Regsvr returned exit code %0.</source>
        <translation>Regsvr が終了コード %0 を返しました。</translation>
    </message>
    <message>
        <source>Failed to uninstall thumbnail provider. A reinstall might solve this problem.</source>
        <translation>サムネイルプロバイダーをアンインストールできませんでした。再インストールすると解決する場合があります。</translation>
    </message>
    <message>
        <source>Invalid resource.</source>
        <translation>無効なリソースです。</translation>
    </message>
    <message>
        <source>Failed adding note.</source>
        <translation>ノートを追加できませんでした。</translation>
    </message>
    <message>
        <source>Not enough images for slideshow.</source>
        <translation>スライドショーに必要な画像が足りません。</translation>
    </message>
    <message>
        <source>Could not open link.</source>
        <translation>リンクを開けませんでした。</translation>
    </message>
    <message>
        <source>Could not open some sources.</source>
        <translation>一部のソースを開けませんでした。</translation>
    </message>
    <message>
        <source>Failed adding group.</source>
        <translation>グループを追加できませんでした。</translation>
    </message>
    <message>
        <source>Failed adding drawing.</source>
        <translation>描画を追加できませんでした。</translation>
    </message>
    <message>
        <source>Failed loading image from file.</source>
        <translation>ファイルから画像を読み込めませんでした。</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>ファイルが存在しません。</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image data.</source>
        <translation>データから画像を読み込めませんでした：画像データが空です。</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image loaded.</source>
        <translation>データから画像を読み込めませんでした：空の画像が読み込まれました。</translation>
    </message>
    <message>
        <source>Failed loading image from %0.</source>
        <translation>%0 から画像を読み込めませんでした。</translation>
    </message>
    <message>
        <source>Unrecognized image format. (%0)</source>
        <translation>認識できない画像形式です。(%0)</translation>
    </message>
    <message>
        <source>Failed writing %0 to disk.</source>
        <translation>%0 をディスクに書き込めませんでした。</translation>
    </message>
    <message>
        <source>Failed writing image data to format %0.</source>
        <translation>画像データを形式 %0 で書き込めませんでした。</translation>
    </message>
    <message>
        <source>No images found in folder.</source>
        <translation>フォルダーに画像が見つかりません。</translation>
    </message>
    <message>
        <source>Failed opening image.</source>
        <translation>画像を開けませんでした。</translation>
    </message>
    <message>
        <source>Failed opening images.</source>
        <translation>画像を開けませんでした。</translation>
    </message>
    <message>
        <source>Performance mode &apos;Cache on disk&apos; failed to create a folder to store temporary image data. Falling back to the &apos;In memory&apos; performance mode.</source>
        <translation>パフォーマンスモード &apos;Cache on disk&apos; で一時的な画像データを保存するフォルダーを作成できませんでした。パフォーマンスモード &apos;In memory&apos; に切り替えます。</translation>
    </message>
    <message>
        <source>Tried to cache invalid image.</source>
        <translation>無効な画像をキャッシュしようとしました。</translation>
    </message>
    <message>
        <source>Tried to cache invalid movie.</source>
        <translation>無効なアニメーションをキャッシュしようとしました。</translation>
    </message>
    <message>
        <source>File is not a movie.</source>
        <translation>ファイルはアニメーションではありません。</translation>
    </message>
    <message>
        <source>Movie has too few frames.</source>
        <translation>アニメーションのフレームが少なすぎます。</translation>
    </message>
    <message>
        <source>Failed to discard stale autosaves.</source>
        <translation>古い自動保存を破棄できませんでした。</translation>
    </message>
    <message>
        <source>Could not recover any images.</source>
        <translation>画像を 1 枚も復元できませんでした。</translation>
    </message>
    <message>
        <source>Encountered error while trying to force open scene.</source>
        <translation>シーンを強制的に開こうとしてエラーが発生しました。</translation>
    </message>
    <message>
        <source>Some images could not be recovered.</source>
        <translation>一部の画像を復元できませんでした。</translation>
    </message>
    <message>
        <source>Recovered %0 images.</source>
        <translation>%0 枚の画像を復元しました。</translation>
    </message>
    <message>
        <source>Corrupt image data sections encountered in %0.</source>
        <translation>%0 で破損した画像データセクションが見つかりました。</translation>
    </message>
    <message>
        <source>Failed to clean up file.</source>
        <translation>ファイルをクリーンアップできませんでした。</translation>
    </message>
    <message>
        <source>Failed to load image metadata, the save file might be corrupt.</source>
        <translation>画像のメタデータを読み込めませんでした。保存ファイルが破損している可能性があります。</translation>
    </message>
    <message>
        <source>Open failed.</source>
        <translation>開けませんでした。</translation>
    </message>
    <message>
        <source>Failed opening %0.</source>
        <translation>%0 を開けませんでした。</translation>
    </message>
    <message>
        <source>Failed to verify the integrity of the file to open.</source>
        <translation>開くファイルの整合性を確認できませんでした。</translation>
    </message>
    <message>
        <source>Failed to load image metadata.</source>
        <translation>画像のメタデータを読み込めませんでした。</translation>
    </message>
    <message>
        <source>Failed to migrate file to latest save file format.</source>
        <translation>ファイルを最新の保存ファイル形式に移行できませんでした。</translation>
    </message>
    <message>
        <source>Could not open save file.</source>
        <translation>保存ファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Failed to load previous scene state.</source>
        <translation>以前のシーンの状態を読み込めませんでした。</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0), you are currently using Brimlow %1. Please update to be able to open it.</source>
        <translation>この Brimlow ファイルは新しいバージョンの Brimlow (%0) のものです。現在お使いのバージョンは Brimlow %1 です。開くにはアップデートしてください。</translation>
    </message>
    <message>
        <source>The save file was saved with a newer version of Brimlow, please update to be able to open it.</source>
        <translation>この保存ファイルは新しいバージョンの Brimlow で保存されています。開くにはアップデートしてください。</translation>
    </message>
    <message>
        <source>Unrecognized Brimlow save file.</source>
        <translation>認識できない Brimlow 保存ファイルです。</translation>
    </message>
    <message>
        <source>Failed to update saved status of the temporary save file. All changes were saved successfully but upcoming changes might encounter issues unless this is resolved.</source>
        <translation>一時保存ファイルの保存状態を更新できませんでした。変更はすべて正常に保存されましたが、この問題が解決されるまで今後の変更で問題が起きる可能性があります。</translation>
    </message>
    <message>
        <source>The Brimlow file you are trying to open is corrupt and can not be opened.</source>
        <translation>開こうとしている Brimlow ファイルは破損しているため開けません。</translation>
    </message>
    <message>
        <source>Corrupt metadata encountered in %0.</source>
        <translation>%0 で破損したメタデータが見つかりました。</translation>
    </message>
    <message>
        <source>Failed to recover data from %0.</source>
        <translation>%0 からデータを復元できませんでした。</translation>
    </message>
    <message>
        <source>Recover failed.</source>
        <translation>復元に失敗しました。</translation>
    </message>
    <message>
        <source>Failed to clean up file before saving.</source>
        <translation>保存前にファイルをクリーンアップできませんでした。</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location. No existing file has been modified.</source>
        <translation>保存ファイルを書き込めません。別の場所に保存してみてください。既存のファイルは変更されていません。</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location.</source>
        <translation>保存ファイルを書き込めません。別の場所に保存してみてください。</translation>
    </message>
    <message>
        <source>Save failed.</source>
        <translation>保存に失敗しました。</translation>
    </message>
    <message>
        <source>Failed writing file header.</source>
        <translation>ファイルヘッダーを書き込めませんでした。</translation>
    </message>
    <message>
        <source>Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>ディスク &apos;%1&apos; に少なくとも %0 の空き容量が必要です。</translation>
    </message>
    <message>
        <source>Not enough space to save.</source>
        <translation>保存するための空き容量が足りません。</translation>
    </message>
    <message>
        <source>Could not open file for save.</source>
        <translation>保存用にファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Failed writing thumbnail.</source>
        <translation>サムネイルを書き込めませんでした。</translation>
    </message>
    <message>
        <source>Failed to clean up after restoring previous autosave. You may be asked to restore this file again next time you start Brimlow until this issue is resolved.</source>
        <translation>以前の自動保存を復元した後のクリーンアップに失敗しました。この問題が解決されるまで、次回 Brimlow の起動時にこのファイルの復元を再度求められることがあります。</translation>
    </message>
    <message>
        <source>The last change failed to save to temporary storage and will not be included in this save operation until that issue is resolved.</source>
        <translation>直前の変更を一時領域に保存できませんでした。この問題が解決されるまで、この保存には含まれません。</translation>
    </message>
    <message>
        <source>Failed saving last change to memory, the following issue must be resolved before continuing.</source>
        <translation>直前の変更をメモリに保存できませんでした。続行する前に次の問題を解決する必要があります。</translation>
    </message>
    <message>
        <source>Database is locked, wait until it is unlocked and try again. Please report this issue to the Brimlow developers.</source>
        <translation>データベースがロックされています。ロックが解除されるまで待ってから再試行してください。この問題を Brimlow の開発者に報告してください。</translation>
    </message>
    <message>
        <source>Couldn&apos;t find anything to recover.</source>
        <translation>復元できるものが見つかりませんでした。</translation>
    </message>
    <message>
        <source>Failed to open recovery file.</source>
        <translation>復元ファイルを開けませんでした。</translation>
    </message>
    <message>
        <source>Failed to operate on the temporary save file.</source>
        <translation>一時保存ファイルを操作できませんでした。</translation>
    </message>
    <message>
        <source>Failed to access the temporary save file, please resolve the following problems to be able to continue.</source>
        <translation>一時保存ファイルにアクセスできませんでした。続行するには次の問題を解決してください。</translation>
    </message>
    <message>
        <source>Encountered an invalid file version: Version loaded: %0 from %1.</source>
        <translation>無効なファイルバージョンが見つかりました：読み込んだバージョン：%1 の %0。</translation>
    </message>
    <message>
        <source>Failed copying some items.</source>
        <translation>一部のアイテムをコピーできませんでした。</translation>
    </message>
    <message>
        <source>Failed to export some images.</source>
        <translation>一部の画像をエクスポートできませんでした。</translation>
    </message>
    <message>
        <source>Failed to export images.</source>
        <translation>画像をエクスポートできませんでした。</translation>
    </message>
    <message>
        <source>Failed to export scene.</source>
        <translation>シーンをエクスポートできませんでした。</translation>
    </message>
    <message>
        <source>Failed duplicating some items.</source>
        <translation>一部のアイテムを複製できませんでした。</translation>
    </message>
    <message>
        <source>Image modify operation encountered errors.</source>
        <translation>画像の変更処理でエラーが発生しました。</translation>
    </message>
    <message>
        <source>Relinking failed.</source>
        <translation>再リンクに失敗しました。</translation>
    </message>
    <message>
        <source>Received paste data was invalid.</source>
        <translation>受信した貼り付けデータが無効です。</translation>
    </message>
    <message>
        <source>Encountered errors while pasting.</source>
        <translation>貼り付け中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Encountered errors while sending paste data.</source>
        <translation>貼り付けデータの送信中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>Can&apos;t paste between Brimlow instances of different versions.</source>
        <translation>バージョンの異なる Brimlow インスタンス間では貼り付けできません。</translation>
    </message>
    <message>
        <source>Unable to setup directory structure for update copy.</source>
        <translation>アップデートのコピー用のディレクトリ構造を準備できません。</translation>
    </message>
    <message>
        <source>Unable to copy file to update space: %0 -&gt; %1</source>
        <translation>ファイルをアップデート領域にコピーできません：%0 -&gt; %1</translation>
    </message>
    <message>
        <source>Failed to copy update files.</source>
        <translation>アップデートファイルをコピーできませんでした。</translation>
    </message>
    <message>
        <source>Could not create temporary update directory.</source>
        <translation>一時的なアップデートディレクトリを作成できませんでした。</translation>
    </message>
    <message>
        <source>Unable to restore file: %0 -&gt; %1</source>
        <translation>ファイルを復元できません：%0 -&gt; %1</translation>
    </message>
    <message>
        <source>Update failed, Brimlow might need to be reinstalled. Please report the following error to the developers:</source>
        <translation>アップデートに失敗しました。Brimlow の再インストールが必要な場合があります。次のエラーを開発者に報告してください：</translation>
    </message>
    <message>
        <source>Failed to download files.</source>
        <translation>ファイルをダウンロードできませんでした。</translation>
    </message>
    <message>
        <source>Download of file %0 failed: %1</source>
        <translation>ファイル %0 のダウンロードに失敗しました：%1</translation>
    </message>
    <message>
        <source>Failed to create path for downloaded file %0.</source>
        <translation>ダウンロードしたファイル %0 のパスを作成できませんでした。</translation>
    </message>
    <message>
        <source>The server provided invalid file paths.</source>
        <translation>サーバーが無効なファイルパスを返しました。</translation>
    </message>
    <message>
        <source>No files to download, all files are up to date.</source>
        <translation>ダウンロードするファイルはありません。すべてのファイルは最新です。</translation>
    </message>
    <message>
        <source>There is not enough space on the disk for the temporary update files. Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>一時的なアップデートファイル用のディスク容量が足りません。ディスク &apos;%1&apos; に少なくとも %0 の空き容量が必要です。</translation>
    </message>
    <message>
        <source>Failed closing processes. If the update fails try restarting the computer.</source>
        <translation>プロセスを終了できませんでした。アップデートに失敗する場合はコンピューターを再起動してください。</translation>
    </message>
    <message>
        <source>Failed to create space for update files.</source>
        <translation>アップデートファイル用の領域を作成できませんでした。</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>アップデートをキャンセルしました。</translation>
    </message>
    <message>
        <source>Failed to copy %0 to %1.</source>
        <translation>%0 を %1 にコピーできませんでした。</translation>
    </message>
    <message>
        <source>Failed installing dependencies.</source>
        <translation>依存関係をインストールできませんでした。</translation>
    </message>
    <message>
        <source>Failed to run dot_clean to merge extended file attributes.</source>
        <translation>拡張ファイル属性を統合する dot_clean を実行できませんでした。</translation>
    </message>
    <message>
        <source>Failed to fetch version data.</source>
        <translation>バージョンデータを取得できませんでした。</translation>
    </message>
    <message>
        <source>Failed to move %0 to %1.</source>
        <translation>%0 を %1 に移動できませんでした。</translation>
    </message>
    <message>
        <source>Failed to set file permissions for %0.</source>
        <translation>%0 のファイル権限を設定できませんでした。</translation>
    </message>
    <message>
        <source>Update failed. Check details or try downloading Brimlow again.</source>
        <translation>アップデートに失敗しました。詳細を確認するか、Brimlow をもう一度ダウンロードしてください。</translation>
    </message>
    <message>
        <source>Sufficient permissions were not granted for file %0. Tried pkexec, gksudo, sudo -A... please install/configure one of them or manually download and install an updated package.</source>
        <translation>ファイル %0 に十分な権限が与えられませんでした。pkexec、gksudo、sudo -A を試しました... いずれかをインストール・設定するか、更新されたパッケージを手動でダウンロードしてインストールしてください。</translation>
    </message>
    <message>
        <source>Failed to create symbolic link for file %0.</source>
        <translation>ファイル %0 のシンボリックリンクを作成できませんでした。</translation>
    </message>
    <message>
        <source>Failed to create temporary directory structure for %0.</source>
        <translation>%0 の一時ディレクトリ構造を作成できませんでした。</translation>
    </message>
    <message>
        <source>Failed to write downloaded files.</source>
        <translation>ダウンロードしたファイルを書き込めませんでした。</translation>
    </message>
    <message>
        <source>Your version of Brimlow is up to date.</source>
        <translation>お使いの Brimlow は最新です。</translation>
    </message>
    <message>
        <source>Checksum of file %0 was %1, server said %2.</source>
        <translation>ファイル %0 のチェックサムは %1 でしたが、サーバーの値は %2 です。</translation>
    </message>
    <message>
        <source>Verification of downloaded files failed.</source>
        <translation>ダウンロードしたファイルの検証に失敗しました。</translation>
    </message>
    <message>
        <source>The image is too large to load: %0 x %1 pixels.</source>
        <translation>画像が大きすぎて読み込めません：%0 x %1 ピクセル。</translation>
    </message>
    <message>
        <source>Other images are being loaded: no room is left for this one now (%0 x %1 pixels). Try again once they are shown.</source>
        <translation>他の画像を読み込み中のため、現在この画像（%0 x %1 ピクセル）を読み込む余裕がありません。表示されてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>Failed to save the log to %0: %1</source>
        <translation>ログを %0 に保存できませんでした：%1</translation>
    </message>
    <message>
        <source>Not enough memory for an image of %0 x %1 pixels.</source>
        <translation>%0 x %1 ピクセルの画像に必要なメモリが足りません。</translation>
    </message>
    <message>
        <source>%0 files hold at most %1 pixels a side.</source>
        <translation>%0 ファイルの一辺は最大 %1 ピクセルです。</translation>
    </message>
    <message>
        <source>An image of %0 x %1 pixels is past the image library&apos;s limits for %2 files.</source>
        <translation>%0 x %1 ピクセルの画像は、%2 ファイルに対する画像ライブラリの制限を超えています。</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>キャンセルしました。</translation>
    </message>
    <message>
        <source>Could not find the file manager process: %0</source>
        <translation>ファイルマネージャーのプロセスが見つかりません：%0</translation>
    </message>
    <message>
        <source>This kind of %0 image cannot be shown: %1.</source>
        <translation>この種類の %0 画像は表示できません：%1。</translation>
    </message>
    <message>
        <source>1-bit gray with alpha</source>
        <translation>アルファ付き 1 ビットグレースケール</translation>
    </message>
    <message>
        <source>OS/2 Huffman 1D compression</source>
        <translation>OS/2 Huffman 1D 圧縮</translation>
    </message>
    <message>
        <source>OS/2 RLE24 compression</source>
        <translation>OS/2 RLE24 圧縮</translation>
    </message>
    <message>
        <source>The image file is cut short: its pixels end before the picture does.</source>
        <translation>画像ファイルが途中で切れています。画像の終わりより前にピクセルデータが終わっています。</translation>
    </message>
    <message>
        <source>The image file is damaged: its header does not describe a picture that can be read.</source>
        <translation>画像ファイルが破損しています。ヘッダーが読み取り可能な画像を示していません。</translation>
    </message>
    <message>
        <source>Unrecognized image format. This kind of file cannot be opened as an image.</source>
        <translation>認識できない画像形式です。この種類のファイルは画像として開けません。</translation>
    </message>
    <message>
        <source>Nothing is saved in place of %0: it is not a file but a folder, pipe, socket or device, and it is left as it is.</source>
        <translation>%0 の場所には何も保存されません: ファイルではなくフォルダー、パイプ、ソケットまたはデバイスであり、そのまま残されます。</translation>
    </message>
    <message>
        <source>The naming template &quot;%0&quot; can not be used: it must name a file inside the chosen folder, so it may not contain &quot;/&quot; or &quot;\&quot;, nor be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>命名テンプレート「%0」は使用できません: 選択したフォルダー内のファイルを指す必要があるため、「/」や「\」を含めたり、「.」や「..」にしたりすることはできません。</translation>
    </message>
    <message>
        <source>deep data</source>
        <translation>ディープデータ</translation>
    </message>
    <message>
        <source>no colour channels</source>
        <translation>色チャンネルなし</translation>
    </message>
    <message>
        <source>CIELab colours</source>
        <translation>CIELab の色</translation>
    </message>
    <message>
        <source>e-sYCC colours</source>
        <translation>e-sYCC の色</translation>
    </message>
    <message>
        <source>colours of an unknown kind</source>
        <translation>不明な種類の色</translation>
    </message>
    <message>
        <source>components that make no picture</source>
        <translation>画像にならない成分</translation>
    </message>
    <message>
        <source>uncompressed pictures</source>
        <translation>非圧縮の画像</translation>
    </message>
    <message>
        <source>floating-point pixels</source>
        <translation>浮動小数点のピクセル</translation>
    </message>
    <message>
        <source>16 bits a channel</source>
        <translation>チャンネルあたり 16 ビット</translation>
    </message>
    <message>
        <source>indexed colours</source>
        <translation>インデックスカラー</translation>
    </message>
    <message>
        <source>YUV pixels</source>
        <translation>YUV のピクセル</translation>
    </message>
    <message>
        <source>uncompressed layers</source>
        <translation>非圧縮のレイヤー</translation>
    </message>
    <message>
        <source>layers without transparency</source>
        <translation>透明度のないレイヤー</translation>
    </message>
    <message>
        <source>multichannel pictures</source>
        <translation>マルチチャンネルの画像</translation>
    </message>
    <message>
        <source>%1 compression</source>
        <translation>%1 圧縮</translation>
    </message>
    <message>
        <source>pictures coded as %1</source>
        <translation>%1 で符号化された画像</translation>
    </message>
    <message>
        <source>pixel format %1</source>
        <translation>ピクセル形式 %1</translation>
    </message>
    <message>
        <source>pixels of %1 bits</source>
        <translation>%1 ビットのピクセル</translation>
    </message>
    <message>
        <source>%1 bits a channel</source>
        <translation>チャンネルあたり %1 ビット</translation>
    </message>
    <message>
        <source>files of format version %1</source>
        <translation>形式バージョン %1 のファイル</translation>
    </message>
    <message>
        <source>more than %1 channels</source>
        <translation>%1 を超えるチャンネル</translation>
    </message>
</context>
<context>
    <name>FeedbackToast</name>
    <message>
        <source>Hey! How&apos;s the Beta?</source>
        <translation>ベータ版の調子はいかがですか？</translation>
    </message>
    <message>
        <source>Share your thoughts in a quick feedback survey. Your input is invaluable! ✨</source>
        <translation>簡単なフィードバックアンケートでご意見をお聞かせください。皆さまの声はとても貴重です！✨</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>了解！</translation>
    </message>
    <message>
        <source>You can always provide feedback through the feedback button &lt;span&gt;☺&lt;/span&gt; in the title bar.</source>
        <translation>フィードバックはタイトルバーのフィードバックボタン &lt;span&gt;☺&lt;/span&gt; からいつでも送れます。</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>フィードバック</translation>
    </message>
    <message>
        <source>Give feedback</source>
        <translation>フィードバックを送る</translation>
    </message>
    <message>
        <source>Maybe later</source>
        <translation>また後で</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>今後は確認しない</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>Frame</name>
    <message>
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximize enabled</source>
        <translation>最大化を有効にしました</translation>
    </message>
    <message>
        <source>Maximize disabled</source>
        <translation>最大化を無効にしました</translation>
    </message>
    <message>
        <source>Always on top enabled</source>
        <translation>常に最前面を有効にしました</translation>
    </message>
    <message>
        <source>Always on top disabled</source>
        <translation>常に最前面を無効にしました</translation>
    </message>
    <message>
        <source>Always on bottom enabled</source>
        <translation>常に最背面を有効にしました</translation>
    </message>
    <message>
        <source>Always on bottom disabled</source>
        <translation>常に最背面を無効にしました</translation>
    </message>
    <message>
        <source>Disable always on top</source>
        <translation>常に最前面を無効にする</translation>
    </message>
    <message>
        <source>Disable always on top of %0</source>
        <translation>%0 の上に常に表示を無効にする</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>常に最前面</translation>
    </message>
    <message>
        <source>Click on a window to attach Brimlow</source>
        <translation>Brimlow を結び付けるウィンドウをクリックしてください</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Always on top of %0</source>
        <translation>常に %0 の上に表示</translation>
    </message>
    <message>
        <source>Disabled always on top of %0</source>
        <translation>%0 の上に常に表示を無効にしました</translation>
    </message>
</context>
<context>
    <name>GraphicsDrawItem</name>
    <message>
        <source>Drawing</source>
        <translation>描画</translation>
    </message>
</context>
<context>
    <name>GraphicsGroupItem</name>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
</context>
<context>
    <name>GraphicsImageItem</name>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>ソース</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>取得元</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>寸法</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>サイズ</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Resource locked</source>
        <translation>リソースがロックされています</translation>
    </message>
    <message>
        <source>Missing image</source>
        <translation>画像が見つかりません</translation>
    </message>
    <message>
        <source>Double click to retry</source>
        <translation>ダブルクリックで再試行</translation>
    </message>
    <message>
        <source>Double click to browse</source>
        <translation>ダブルクリックで参照</translation>
    </message>
</context>
<context>
    <name>GraphicsItem</name>
    <message>
        <source>Item</source>
        <translation>アイテム</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
</context>
<context>
    <name>GraphicsTextItem</name>
    <message>
        <source>Note</source>
        <translation>ノート</translation>
    </message>
</context>
<context>
    <name>GraphicsView</name>
    <message>
        <source>Parented to %0.</source>
        <translation>%0 の子にしました。</translation>
    </message>
    <message>
        <source>Item cannot be parented to its own child.</source>
        <translation>アイテムを自分の子の子にすることはできません。</translation>
    </message>
    <message>
        <source>Already parented to %0.</source>
        <translation>すでに %0 の子です。</translation>
    </message>
    <message>
        <source>Note parented to %0.</source>
        <translation>ノートを %0 の子にしました。</translation>
    </message>
    <message>
        <source>You are about to open %0 image sources. Are you sure you want to continue?</source>
        <translation>%0 個の画像ソースを開こうとしています。続行してもよろしいですか？</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>リンクするファイルを選択</translation>
    </message>
    <message>
        <source>%0 + Click to open</source>
        <translation>%0 + クリックで開く</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open location</source>
        <translation>%0 + %1 + クリックで場所を開く</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open scene in a new window</source>
        <translation>%0 + %1 + クリックでシーンを新しいウィンドウで開く</translation>
    </message>
    <message>
        <source>Open source warning</source>
        <translation>ソースを開く際の警告</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Group</source>
        <translation>グループ</translation>
    </message>
    <message>
        <source>Group background color</source>
        <translation>グループの背景色</translation>
    </message>
    <message>
        <source>Lock group</source>
        <translation>グループをロック</translation>
    </message>
    <message>
        <source>When a group is locked, attempting to select anything inside it will select the group instead. &lt;b&gt;Double-click&lt;/b&gt; an item in a locked group to select items inside.</source>
        <translation>グループをロックすると、その中の何かを選択しようとしたときにグループ全体が選択されます。ロックしたグループ内のアイテムを選択するには、アイテムを&lt;b&gt;ダブルクリック&lt;/b&gt;します。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>GroupToolbar</name>
    <message>
        <source>Select background color</source>
        <translation>背景色を選択</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Controls&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For more in depth help refer to the &lt;a href=&quot;%0/handbook/%1&quot;&gt;handbook&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;These are Brimlow&apos;s most basic controls:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Move window&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Open menu&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Select images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;left click/drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Focus images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;double left click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoom to pointer&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll wheel&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pan Scene&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll click drag&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;To see all controls and set them yourself, check&lt;br&gt;out &lt;a href=&quot;:/keybinder&quot;&gt;keyboard shortcuts&lt;/a&gt; and the &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;default shortcuts&lt;/a&gt;&lt;br&gt;web page for more details.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Support&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For troubleshooting, please consult the &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;.&lt;br&gt;For additional help, submitting bug reports,&lt;br&gt;suggestions, or anything else you might&lt;br&gt;want to tell us, visit the &lt;a href=&quot;%0/forum&quot;&gt;forums&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;About Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;操作&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;詳しいヘルプは&lt;a href=&quot;%0/handbook/%1&quot;&gt;ハンドブック&lt;/a&gt;を参照してください。&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;Brimlow の最も基本的な操作は次のとおりです：&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;ウィンドウを移動&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;右ドラッグ&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;メニューを開く&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;右クリック&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;画像を選択&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;左クリック/ドラッグ&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;画像にフォーカス&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;左ダブルクリック&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;ポインター位置にズーム&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;スクロールホイール&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;シーンをパン&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;ホイールボタンでドラッグ&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;すべての操作を確認して自分で設定するには、&lt;br&gt;&lt;a href=&quot;:/keybinder&quot;&gt;キーボードショートカット&lt;/a&gt;と&lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;既定のショートカット&lt;/a&gt;の&lt;br&gt;ウェブページをご覧ください。&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;サポート&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;トラブルシューティングについては&lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;をご覧ください。&lt;br&gt;その他のヘルプ、バグ報告、&lt;br&gt;ご提案など、お伝えいただきたいことが&lt;br&gt;あれば&lt;a href=&quot;%0/forum&quot;&gt;フォーラム&lt;/a&gt;へどうぞ。&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;Brimlow について&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>ImageConvertRule</name>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面積</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>ファイルサイズ</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>in</source>
        <translation>が次に該当</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>変換</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>確認</translation>
    </message>
</context>
<context>
    <name>ImageExportSettingsWidget</name>
    <message>
        <source>Export images</source>
        <translation>画像をエクスポート</translation>
    </message>
    <message>
        <source>Exporting with cropping is not supported when exporting to original format.</source>
        <translation>元の形式でエクスポートする場合、トリミングを適用したエクスポートはできません。</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>元の名前</translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation>連番</translation>
    </message>
    <message>
        <source>Scene name</source>
        <translation>シーン名</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>シーン</translation>
    </message>
</context>
<context>
    <name>ImageExporter</name>
    <message>
        <source>Rendering scene</source>
        <translation>シーンをレンダリング中</translation>
    </message>
    <message>
        <source>Exporting scene</source>
        <translation>シーンをエクスポート中</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>シーン</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Include:</source>
        <translation>含める：</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>エクスポート</translation>
    </message>
    <message>
        <source>Export warning</source>
        <translation>エクスポートの警告</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換え</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>%0 already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation>%0 はすでに存在します。&lt;br&gt;置き換えますか？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%0&lt;br&gt;Choose a smaller size or another format.</source>
        <translation>%0&lt;br&gt;より小さいサイズか別の形式を選んでください。</translation>
    </message>
    <message>
        <source>Exporting images</source>
        <translation>画像をエクスポート中</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>画像をエクスポート</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Opening images</source>
        <translation>画像を開いています</translation>
    </message>
    <message>
        <source>Nothing was loaded: the list names %1 files or addresses.
At most %2 can be loaded at once.</source>
        <translation>何も読み込まれませんでした：リストには %1 個のファイルまたはアドレスがあります。
一度に読み込めるのは最大 %2 個です。</translation>
    </message>
    <message>
        <source>A board opens by itself: %1 was opened, and these files given with it were not:</source>
        <translation>ボードは単独で開きます: %1 を開きました。一緒に指定された次のファイルは開いていません:</translation>
    </message>
</context>
<context>
    <name>ImageManagementDialog</name>
    <message>
        <source>Manage images</source>
        <translation>画像の管理</translation>
    </message>
    <message>
        <source>Change image resolutions</source>
        <translation>画像の解像度を変更</translation>
    </message>
    <message>
        <source>Downscale or disable downscaling for selected images. Downscaling is applied in runtime only, to improve performance and reduce memory usage, without altering the original image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>選択した画像を縮小するか、縮小を無効にします。縮小は実行時のみ適用され、元の画像データを変更せずにパフォーマンスを向上させ、メモリ使用量を減らします。解像度の変更を永続化してファイルサイズを減らすには、縮小と「画像を最適化」を一緒に有効にしてください。</translation>
    </message>
    <message>
        <source>Optimize images</source>
        <translation>画像を最適化</translation>
    </message>
    <message>
        <source>Optimize images by changing image formats and choosing to discard cropped pixels. Optimizing alters the original image data to improve saving and loading performance, and to reduce save file size.</source>
        <translation>画像の形式を変更し、トリミングされたピクセルを破棄するかどうかを選んで画像を最適化します。最適化は元の画像データを変更し、保存と読み込みのパフォーマンスを向上させ、保存ファイルのサイズを減らします。</translation>
    </message>
    <message>
        <source>Any downscaling the image has will be made permanent. Disable downscaling first to keep the original size.</source>
        <translation>画像の縮小はすべて永続化されます。元のサイズを保つには、先に縮小を無効にしてください。</translation>
    </message>
    <message>
        <source>Change image locations</source>
        <translation>画像の保存場所を変更</translation>
    </message>
    <message>
        <source>Change where image data is stored. Embedded images&apos; data is stored in the save file, while linked images reference separate files on disk. To change the default storage method see the setting &quot;Embed local images in save file&quot;.</source>
        <translation>画像データの保存場所を変更します。埋め込み画像のデータは保存ファイル内に、リンクされた画像はディスク上の別ファイルを参照します。既定の保存方法を変更するには、設定「Embed local images in save file」を参照してください。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Image resolution</source>
        <translation>画像の解像度</translation>
    </message>
    <message>
        <source>Downscale images that exceed the set maximum dimensions or disable any existing downscaling.&lt;br&gt;&lt;br&gt;Downscaling does not alter image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>設定した最大寸法を超える画像を縮小するか、既存の縮小を無効にします。&lt;br&gt;&lt;br&gt;縮小は画像データを変更しません。解像度の変更を永続化してファイルサイズを減らすには、縮小と「画像を最適化」を一緒に有効にしてください。</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>最大幅</translation>
    </message>
    <message>
        <source>Images that exceed the set width will be downscaled.</source>
        <translation>設定した幅を超える画像は縮小されます。</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>最大高さ</translation>
    </message>
    <message>
        <source>Images that exceed the set height will be downscaled.</source>
        <translation>設定した高さを超える画像は縮小されます。</translation>
    </message>
    <message>
        <source>Discard cropped data</source>
        <translation>トリミングしたデータを破棄</translation>
    </message>
    <message>
        <source>Cropped pixels will be deleted/discarded from cropped images.</source>
        <translation>トリミングした画像から、トリミングで隠れたピクセルを削除・破棄します。</translation>
    </message>
    <message>
        <source>Image data location</source>
        <translation>画像データの場所</translation>
    </message>
    <message>
        <source>&lt;b&gt;Link&lt;/b&gt; stores image data at an external location and reference them from the save file. Will export all previously embedded images and/or change location of already linked images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Embed&lt;/b&gt; stores image data directly within the save file. Will embed any previously linked images.</source>
        <translation>&lt;b&gt;リンク&lt;/b&gt;は画像データを外部の場所に保存し、保存ファイルからそれを参照します。以前に埋め込んだ画像はすべてエクスポートされ、すでにリンクされている画像は場所が変更されます。&lt;br&gt;&lt;br&gt;&lt;b&gt;埋め込み&lt;/b&gt;は画像データを保存ファイル内に直接保存します。以前にリンクした画像はすべて埋め込まれます。</translation>
    </message>
    <message>
        <source>Relink already linked images</source>
        <translation>リンク済みの画像を再リンク</translation>
    </message>
    <message>
        <source>If an image is linked, selecting this option will create a new copy at the chosen location and update the link accordingly.</source>
        <translation>画像がリンクされている場合、このオプションを選ぶと指定した場所に新しいコピーを作成し、リンクを更新します。</translation>
    </message>
    <message>
        <source>Link to existing sources</source>
        <translation>既存のソースにリンク</translation>
    </message>
    <message>
        <source>If an embedded images&apos; source exists on a local disk, link to that instead of exporting the embedded image to the save location.</source>
        <translation>埋め込み画像のソースがローカルディスクに存在する場合、埋め込み画像を保存先にエクスポートする代わりに、そのソースにリンクします。</translation>
    </message>
    <message>
        <source>Replace existing images</source>
        <translation>既存の画像を置き換え</translation>
    </message>
    <message>
        <source>Choose whether to overwrite existing images at the destination or assign a unique name when exporting.</source>
        <translation>エクスポート時に保存先の既存の画像を上書きするか、一意の名前を付けるかを選択します。</translation>
    </message>
    <message>
        <source>Invalid export directory, please select an existing location.</source>
        <translation>エクスポート先のディレクトリが無効です。既存の場所を選択してください。</translation>
    </message>
    <message>
        <source>Apply image modifications</source>
        <translation>画像の変更を適用</translation>
    </message>
    <message numerus="yes">
        <source>Changes will be applied on %n image(s).</source>
        <translation>
            <numerusform>%n 枚の画像に変更が適用されます。</numerusform>
        </translation>
    </message>
    <message>
        <source>This change can&apos;t be undone.</source>
        <translation>この変更は元に戻せません。</translation>
    </message>
    <message>
        <source>This feature is in beta and may be unstable, it&apos;s recommended to back up your scene before using the feature.</source>
        <translation>この機能はベータ版で不安定な場合があります。使用する前にシーンをバックアップすることをおすすめします。</translation>
    </message>
</context>
<context>
    <name>ImageManagementHandler</name>
    <message>
        <source>Images were modified successfully!</source>
        <translation>画像を正常に変更しました！</translation>
    </message>
</context>
<context>
    <name>ImageManagementPreview</name>
    <message numerus="yes">
        <source>%n image(s) will be affected</source>
        <translation>
            <numerusform>%n 枚の画像が影響を受けます</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %0</source>
        <translation>選択：%0</translation>
    </message>
    <message>
        <source>Images: %0</source>
        <translation>画像：%0</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>プレビュー</translation>
    </message>
    <message>
        <source>No images will be affected by the selected settings.</source>
        <translation>選択した設定で影響を受ける画像はありません。</translation>
    </message>
    <message>
        <source>Original image file data will be altered due to Optimize image settings.</source>
        <translation>「画像を最適化」の設定により、元の画像ファイルのデータが変更されます。</translation>
    </message>
    <message numerus="yes">
        <source>Used by %n item(s) in the scene.</source>
        <translation>
            <numerusform>シーン内の %n 個のアイテムで使用されています。</numerusform>
        </translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>寸法</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>場所</translation>
    </message>
    <message>
        <source>Discard crop data</source>
        <translation>トリミングデータを破棄</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>変更前</translation>
    </message>
    <message>
        <source>New</source>
        <translation>変更後</translation>
    </message>
</context>
<context>
    <name>ImageModifier</name>
    <message>
        <source>Modifying images</source>
        <translation>画像を変更中</translation>
    </message>
</context>
<context>
    <name>KeyBinder</name>
    <message>
        <source>Remove alias</source>
        <translation>エイリアスを削除</translation>
    </message>
    <message>
        <source>Add alias</source>
        <translation>エイリアスを追加</translation>
    </message>
    <message>
        <source>System global shortcut.</source>
        <translation>システム全体のショートカットです。</translation>
    </message>
    <message>
        <source>Bind error</source>
        <translation>割り当てエラー</translation>
    </message>
    <message>
        <source>%0 can&apos;t be bound to left mouse button only. Doing this would impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>%0 をマウスの左ボタンだけに割り当てることはできません。割り当てると、ボタンや入力欄などインターフェイス上のものをクリックできなくなります。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Bind warning</source>
        <translation>割り当ての警告</translation>
    </message>
    <message>
        <source>Are you sure you want to bind %0 to the left mouse button only? Doing this might impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>%0 をマウスの左ボタンだけに割り当ててもよろしいですか？割り当てると、ボタンや入力欄などインターフェイス上のものをクリックしにくくなる可能性があります。</translation>
    </message>
    <message>
        <source>Bind</source>
        <translation>割り当てる</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind %0?</source>
        <translation>%0 の割り当てを解除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Binding is already in use by:</source>
        <translation>この割り当ては次で使用中です：</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind them?</source>
        <translation>これらの割り当てを解除してもよろしいですか？</translation>
    </message>
    <message>
        <source>Unbind warning</source>
        <translation>割り当て解除の警告</translation>
    </message>
    <message>
        <source>Unbind</source>
        <translation>割り当て解除</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the alias %0 from %1?</source>
        <translation>%1 からエイリアス %0 を削除してもよろしいですか？</translation>
    </message>
    <message>
        <source>System global</source>
        <translation>システム全体</translation>
    </message>
    <message>
        <source>Makes the shortcut work no matter which application is currently in focus on your desktop.</source>
        <translation>デスクトップでどのアプリケーションにフォーカスがあっても、ショートカットが動作するようにします。</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Mouse buttons</source>
        <translation>マウスボタン</translation>
    </message>
    <message>
        <source>Mouse buttons can be used for both continuous and trigger actions. Extra mouse buttons can also be bound.</source>
        <translation>マウスボタンは、継続するアクションとその場で実行するアクションの両方に使えます。追加のマウスボタンも割り当てられます。</translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation>キーボードのキー</translation>
    </message>
    <message>
        <source>Specifies which keyboard keys that needs to be pressed to trigger the action.&lt;br&gt;&lt;br&gt;For non-English letter keys Brimlow will try to figure out if it is a standard shortcut key or, if not, allow you to use that letter key when binding your shortcuts.</source>
        <translation>アクションを実行するために押す必要のあるキーボードのキーを指定します。&lt;br&gt;&lt;br&gt;英語以外の文字キーについては、Brimlow は標準のショートカットキーかどうかを判断し、そうでない場合はその文字キーをショートカットの割り当てに使えるようにします。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Add alias for %0</source>
        <translation>%0 のエイリアスを追加</translation>
    </message>
    <message>
        <source>Rebind %0</source>
        <translation>%0 を再割り当て</translation>
    </message>
    <message>
        <source>Selected shortcut conflicts with a shortcut that you&apos;re currently editing. Assign a different shortcut or finish editing the previous shortcut first.</source>
        <translation>選択したショートカットは、現在編集中のショートカットと競合しています。別のショートカットを割り当てるか、先に前のショートカットの編集を終えてください。</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Licenses</source>
        <translation>ライセンス</translation>
    </message>
</context>
<context>
    <name>LicenseTabContent</name>
    <message>
        <source>Version: %0</source>
        <translation>バージョン：%0</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%0&quot;&gt;Website&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%0&quot;&gt;ウェブサイト&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>Log</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>ログを保存</translation>
    </message>
    <message>
        <source>Select log file name</source>
        <translation>ログファイル名を選択</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>ログファイル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before exiting?</source>
        <translation>現在のシーンに未保存の変更があります。終了する前に保存しますか？</translation>
    </message>
    <message>
        <source>Please wait, still loading...</source>
        <translation>お待ちください。読み込み中です...</translation>
    </message>
    <message>
        <source>Canvas locked</source>
        <translation>キャンバスがロックされています</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before clearing?</source>
        <translation>現在のシーンに未保存の変更があります。消去する前に保存しますか？</translation>
    </message>
    <message>
        <source>Canceling</source>
        <translation>キャンセル中</translation>
    </message>
    <message>
        <source>Disable this mode by giving the Brimlow window focus.</source>
        <translation>Brimlow ウィンドウにフォーカスを与えると、このモードは解除されます。</translation>
    </message>
    <message>
        <source>The only way to disable this mode will be through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>このモードを解除する方法は、タスクバーのサムネイルボタンかキーボードショートカット (%0) のみです。</translation>
    </message>
    <message>
        <source>Are you sure you want Brimlow to ignore mouse events?</source>
        <translation>Brimlow がマウスイベントを無視するようにしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>マウス透過</translation>
    </message>
    <message>
        <source>Transparent to mouse enabled</source>
        <translation>マウス透過を有効にしました</translation>
    </message>
    <message>
        <source>Transparent to mouse disabled</source>
        <translation>マウス透過を無効にしました</translation>
    </message>
    <message>
        <source>Are you sure you want to enable Overlay mode?</source>
        <translation>オーバーレイモードを有効にしてもよろしいですか？</translation>
    </message>
    <message>
        <source>To add images in Overlay Mode either drag drop onto existing images or use the open images action (%1)</source>
        <translation>オーバーレイモードで画像を追加するには、既存の画像にドラッグ＆ドロップするか、「画像を開く」アクション (%1) を使用してください</translation>
    </message>
    <message>
        <source>Disable this mode through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>タスクバーのサムネイルボタンかキーボードショートカット (%0) でこのモードを解除できます。</translation>
    </message>
    <message>
        <source>Overlay mode</source>
        <translation>オーバーレイモード</translation>
    </message>
    <message>
        <source>Overlay mode enabled</source>
        <translation>オーバーレイモードを有効にしました</translation>
    </message>
    <message>
        <source>Overlay mode disabled</source>
        <translation>オーバーレイモードを無効にしました</translation>
    </message>
    <message>
        <source>Help improve Brimlow with data?</source>
        <translation>データの提供で Brimlow の改善にご協力いただけますか？</translation>
    </message>
    <message>
        <source>Don&apos;t allow</source>
        <translation>許可しない</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>許可する</translation>
    </message>
    <message>
        <source>Help us make Brimlow better by sending anonymous data and statistics about usage. No personal data or images will be sent. You can turn this off at any time in settings.</source>
        <translation>使用状況に関する匿名のデータと統計を送信して、Brimlow の改善にご協力ください。個人データや画像は送信されません。この設定はいつでも設定画面でオフにできます。</translation>
    </message>
    <message>
        <source> Learn more.</source>
        <translation> 詳細はこちら。</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>置き換え</translation>
    </message>
    <message>
        <source>Image already exists</source>
        <translation>画像はすでに存在します</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>両方とも残す</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>この選択をキュー全体に適用</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>今後のファイルにもこの選択を記憶</translation>
    </message>
    <message>
        <source>A file named %0 already exists. Would you like to replace the existing image or keep both and rename the new image?</source>
        <translation>%0 という名前のファイルはすでに存在します。既存の画像を置き換えますか？それとも両方とも残して新しい画像の名前を変更しますか？</translation>
    </message>
    <message>
        <source>Disable transparent to mouse mode</source>
        <translation>マウス透過モードを無効にする</translation>
    </message>
    <message>
        <source>Enable transparent to mouse mode</source>
        <translation>マウス透過モードを有効にする</translation>
    </message>
    <message>
        <source>Disable overlay mode</source>
        <translation>オーバーレイモードを無効にする</translation>
    </message>
    <message>
        <source>Enable overlay mode</source>
        <translation>オーバーレイモードを有効にする</translation>
    </message>
    <message>
        <source>Canvas locked, unlock with %0.</source>
        <translation>キャンバスがロックされています。%0 で解除できます。</translation>
    </message>
    <message>
        <source>Canvas locked, unlock through the context menu.</source>
        <translation>キャンバスがロックされています。コンテキストメニューから解除できます。</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Configure custom optimization rules.</source>
        <translation>カスタムの最適化ルールを設定します。</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>今すぐ確認</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>アンインストール</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>View log</source>
        <translation>ログを表示</translation>
    </message>
    <message>
        <source>Brimlow</source>
        <translation>Brimlow</translation>
    </message>
    <message>
        <source>Tray icon mode enabled!</source>
        <translation>トレイアイコンモードを有効にしました！</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before updating?</source>
        <translation>現在のシーンに未保存の変更があります。アップデートする前に保存しますか？</translation>
    </message>
    <message>
        <source>Window locked</source>
        <translation>ウィンドウをロックしました</translation>
    </message>
    <message>
        <source>Window unlocked</source>
        <translation>ウィンドウのロックを解除しました</translation>
    </message>
    <message>
        <source>Canvas unlocked</source>
        <translation>キャンバスのロックを解除しました</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>エクスポートしました！</translation>
    </message>
    <message>
        <source>Save successful!</source>
        <translation>保存しました！</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>選択範囲をシーンとしてエクスポート</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>シーンをエクスポート</translation>
    </message>
    <message>
        <source>Select location for temporary directory</source>
        <translation>一時ディレクトリの場所を選択</translation>
    </message>
    <message>
        <source>uninstall</source>
        <translation>アンインストール</translation>
    </message>
    <message>
        <source>install</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>インストール</translation>
    </message>
    <message>
        <source>uninstalled</source>
        <translation>アンインストール</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>確認中...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>This will %0 file associations for .brw files in the file manager. Are you sure?</source>
        <translation>ファイルマネージャーで .brw ファイルのファイル関連付けを%0します。よろしいですか？</translation>
    </message>
    <message>
        <source>Successfully %0 file associations. You might need to restart the file manager for this to take effect.</source>
        <translation>ファイル関連付けを%0しました。反映するにはファイルマネージャーの再起動が必要な場合があります。</translation>
    </message>
    <message>
        <source>This will %0 the thumbnail provider for .brw files in the file manager. Are you sure?</source>
        <translation>ファイルマネージャーで .brw ファイルのサムネイルプロバイダーを%0します。よろしいですか？</translation>
    </message>
    <message>
        <source>There is no language &quot;%1&quot;: the texts are shown in English.</source>
        <translation>「%1」という言語はありません。テキストは英語で表示されます。</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read.
It was kept as %2.
The settings start from their defaults.</source>
        <translation>設定ファイル %1 を読み込めませんでした。
%2 として保存しました。
設定は既定値から始まります。</translation>
    </message>
    <message>
        <source>Some values in %1 did not fit.
These settings are back at their defaults:
%2</source>
        <translation>%1 の一部の値が合いませんでした。
次の設定を既定値に戻しました：
%2</translation>
    </message>
    <message>
        <source>Nothing could be read from the drop:
the program it came from handed over no data.
Try dropping again.</source>
        <translation>ドロップから何も読み取れませんでした：
ドロップ元のプログラムがデータを渡しませんでした。
もう一度ドロップしてみてください。</translation>
    </message>
    <message>
        <source>The command line sets settings that Brimlow does not have.
They were not written:
%1</source>
        <translation>コマンドラインで Brimlow にない設定が指定されています。
それらは書き込まれませんでした:
%1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 key bindings for an action.
Only the first %2 are used for:
%3</source>
        <translation>%1 には 1 つのアクションに %2 個を超えるキー割り当てがあります。
最初の %2 個だけが使われるアクション:
%3</translation>
    </message>
</context>
<context>
    <name>NormalizeSourceWidgetAction</name>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>From first</source>
        <translation>最初の画像から</translation>
    </message>
</context>
<context>
    <name>Note</name>
    <message>
        <source>Text color</source>
        <translation>文字色</translation>
    </message>
    <message>
        <source>Text highlight color</source>
        <translation>文字の蛍光ペン色</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>太字</translation>
    </message>
    <message>
        <source>Toggle bold text</source>
        <translation>太字の切り替え</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Toggle italic text</source>
        <translation>斜体の切り替え</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下線</translation>
    </message>
    <message>
        <source>Toggle text underline</source>
        <translation>下線の切り替え</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>取り消し線</translation>
    </message>
    <message>
        <source>Toggle text strikethrough</source>
        <translation>取り消し線の切り替え</translation>
    </message>
    <message>
        <source>Insert link</source>
        <translation>リンクを挿入</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>箇条書き</translation>
    </message>
    <message>
        <source>Toggle bulleted list</source>
        <translation>箇条書きの切り替え</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>番号付きリスト</translation>
    </message>
    <message>
        <source>Toggle numbered list</source>
        <translation>番号付きリストの切り替え</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>チェックリスト</translation>
    </message>
    <message>
        <source>Toggle checklist</source>
        <translation>チェックリストの切り替え</translation>
    </message>
    <message>
        <source>Increase indentation</source>
        <translation>インデントを増やす</translation>
    </message>
    <message>
        <source>Decrease indentation</source>
        <translation>インデントを減らす</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>左揃え</translation>
    </message>
    <message>
        <source>Align text left</source>
        <translation>テキストを左揃え</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>中央揃え</translation>
    </message>
    <message>
        <source>Align text center</source>
        <translation>テキストを中央揃え</translation>
    </message>
    <message>
        <source>Align justify</source>
        <translation>両端揃え</translation>
    </message>
    <message>
        <source>Align text justify</source>
        <translation>テキストを両端揃え</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>右揃え</translation>
    </message>
    <message>
        <source>Align text right</source>
        <translation>テキストを右揃え</translation>
    </message>
    <message>
        <source>Clear formatting</source>
        <translation>書式をクリア</translation>
    </message>
    <message>
        <source>Clear text formatting</source>
        <translation>テキストの書式をクリア</translation>
    </message>
    <message>
        <source>Type &apos;* &apos; to start a new bulleted list.</source>
        <translation>&apos;* &apos; と入力すると箇条書きを開始します。</translation>
    </message>
    <message>
        <source>Type &apos;1. &apos; to start a new numbered list.</source>
        <translation>&apos;1. &apos; と入力すると番号付きリストを開始します。</translation>
    </message>
    <message>
        <source>Type &apos;[ ] &apos; to start a new checklist.</source>
        <translation>&apos;[ ] &apos; と入力するとチェックリストを開始します。</translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation>フォントサイズを大きく</translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation>フォントサイズを小さく</translation>
    </message>
    <message>
        <source>Select next font</source>
        <translation>次のフォントを選択</translation>
    </message>
    <message>
        <source>Select previous font</source>
        <translation>前のフォントを選択</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Text background color</source>
        <translation>テキストの背景色</translation>
    </message>
    <message>
        <source>Auto size</source>
        <translation>自動サイズ</translation>
    </message>
    <message>
        <source>Toggle note auto size</source>
        <translation>ノートの自動サイズの切り替え</translation>
    </message>
    <message>
        <source>Toggle style</source>
        <translation>スタイルの切り替え</translation>
    </message>
    <message>
        <source>Toggle note style</source>
        <translation>ノートのスタイルの切り替え</translation>
    </message>
    <message>
        <source>Multi Note</source>
        <translation>複数ノート</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>ノート</translation>
    </message>
</context>
<context>
    <name>NoteEditingToolbar</name>
    <message>
        <source>Nothing was pasted into the note: a note holds only text, and the clipboard holds none.
To paste a picture, finish editing the note and paste it onto the board.</source>
        <translation>ノートには何も貼り付けられませんでした: ノートはテキストのみを保持し、クリップボードにはテキストがありません。
画像を貼り付けるには、ノートの編集を終えてからボードに貼り付けてください。</translation>
    </message>
</context>
<context>
    <name>NoteToolbar</name>
    <message>
        <source>Select highlight color</source>
        <translation>蛍光ペン色を選択</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>背景色を選択</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>文字色を選択</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>ゆったり</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>コンパクト</translation>
    </message>
</context>
<context>
    <name>OrganizeMenu</name>
    <message>
        <source>Organize</source>
        <translation>整理</translation>
    </message>
    <message>
        <source>Send to...</source>
        <translation>移動...</translation>
    </message>
    <message>
        <source>Arrange by...</source>
        <translation>配置...</translation>
    </message>
    <message>
        <source>Align...</source>
        <translation>位置を揃える...</translation>
    </message>
    <message>
        <source>Distribute...</source>
        <translation>並べる...</translation>
    </message>
    <message>
        <source>Normalize...</source>
        <translation>サイズを揃える...</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste warning</source>
        <translation>貼り付けの警告</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>You are about to paste %0 characters into a note. This might significantly slow down performance. Are you sure you want to continue?</source>
        <translation>%0 文字をノートに貼り付けようとしています。パフォーマンスが大幅に低下する可能性があります。続行してもよろしいですか？</translation>
    </message>
</context>
<context>
    <name>PasteLoader</name>
    <message>
        <source>Pasting</source>
        <translation>貼り付け中</translation>
    </message>
    <message>
        <source>Sending paste data</source>
        <translation>貼り付けデータを送信中</translation>
    </message>
</context>
<context>
    <name>PlatformHandler</name>
    <message>
        <source>Brimlow scene</source>
        <translation>Brimlow シーン</translation>
    </message>
    <message>
        <source>Open scene</source>
        <translation>シーンを開く</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>画像を開く</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>Play / Pause</source>
        <translation>再生 / 一時停止</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>次のフレーム</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>前のフレーム</translation>
    </message>
    <message>
        <source>Show all frames</source>
        <translation>すべてのフレームを表示</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>再生</translation>
    </message>
    <message>
        <source>x%0</source>
        <translation>x%0</translation>
    </message>
    <message>
        <source>Playback speed x%0</source>
        <translation>再生速度 x%0</translation>
    </message>
</context>
<context>
    <name>PlaybackToolbar</name>
    <message>
        <source>Frame</source>
        <translation>フレーム</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>遅延</translation>
    </message>
</context>
<context>
    <name>ProgressWidget</name>
    <message>
        <source>Cancel load</source>
        <translation>読み込みをキャンセル</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the load operation?</source>
        <translation>読み込み処理をキャンセルしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>読み込み中</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>Edited %n second(s) ago</source>
        <translation>
            <numerusform>%n 秒前に編集</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n minute(s) ago</source>
        <translation>
            <numerusform>%n 分前に編集</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n hour(s) ago</source>
        <translation>
            <numerusform>%n 時間前に編集</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n day(s) ago</source>
        <translation>
            <numerusform>%n 日前に編集</numerusform>
        </translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>ピン留めを外す</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>ピン留め</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>画像をエクスポート</translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation>埋め込み</translation>
    </message>
</context>
<context>
    <name>RecentFilesHandler</name>
    <message>
        <source>Remove from the list of recent files?</source>
        <translation>最近使ったファイルの一覧から削除しますか？</translation>
    </message>
</context>
<context>
    <name>RecentFilesWidget</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>参照</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近使ったファイル</translation>
    </message>
    <message>
        <source>Unpin recent file warning</source>
        <translation>最近使ったファイルのピン留め解除の警告</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>ピン留めを外す</translation>
    </message>
    <message>
        <source>Are you sure you want to unpin the selected file? Since it hasn&apos;t been loaded in a while it won&apos;t show up in recent files after unpinning.</source>
        <translation>選択したファイルのピン留めを外してもよろしいですか？しばらく読み込まれていないため、ピン留めを外すと最近使ったファイルに表示されなくなります。</translation>
    </message>
    <message>
        <source>Remove recent file warning</source>
        <translation>最近使ったファイルの削除の警告</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected file from the list of recent files?</source>
        <translation>選択したファイルを最近使ったファイルの一覧から削除してもよろしいですか？</translation>
    </message>
</context>
<context>
    <name>RegularFileReader</name>
    <message>
        <source>Not a regular file.</source>
        <translation>通常のファイルではありません。</translation>
    </message>
    <message>
        <source>The file is too large (%0 bytes).</source>
        <translation>ファイルが大きすぎます（%0 バイト）。</translation>
    </message>
</context>
<context>
    <name>RelinkDialog</name>
    <message>
        <source>Missing external images</source>
        <translation>外部画像が見つかりません</translation>
    </message>
    <message>
        <source>Some local images could not be opened. Re-link or replace them below.</source>
        <translation>一部のローカル画像を開けませんでした。下で再リンクするか置き換えてください。</translation>
    </message>
    <message>
        <source>You can double click missing images later to re-link them.</source>
        <translation>見つからない画像は、後でダブルクリックして再リンクできます。</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>理由</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>対処</translation>
    </message>
    <message>
        <source>Delete unresolved</source>
        <translation>未解決を削除</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Re-link folder</source>
        <translation>フォルダーを再リンク</translation>
    </message>
    <message>
        <source>Re-link</source>
        <translation>再リンク</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保持</translation>
    </message>
    <message>
        <source>Delete unresolved warning</source>
        <translation>未解決の削除の警告</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all unresolved missing images?&lt;br&gt;&lt;br&gt;If you keep them they can be re-linked at a later time.</source>
        <translation>見つからない未解決の画像をすべて削除してもよろしいですか？&lt;br&gt;&lt;br&gt;残しておけば後で再リンクできます。</translation>
    </message>
</context>
<context>
    <name>RelinkHandler</name>
    <message>
        <source>Relink %0</source>
        <translation>%0 を再リンク</translation>
    </message>
    <message>
        <source>or %0</source>
        <translation>または %0 で</translation>
    </message>
    <message>
        <source>or use the context menu</source>
        <translation>またはコンテキストメニューで</translation>
    </message>
    <message>
        <source>to open re-link window</source>
        <translation>再リンクウィンドウを開く</translation>
    </message>
    <message>
        <source>Replace %0</source>
        <translation>%0 を置き換え</translation>
    </message>
</context>
<context>
    <name>RelinkTableDelegate</name>
    <message>
        <source>Re-linking...</source>
        <translation>再リンク中...</translation>
    </message>
    <message>
        <source>Successfully re-linked!</source>
        <translation>再リンクしました！</translation>
    </message>
    <message>
        <source>Could not find image on disk.</source>
        <translation>ディスク上に画像が見つかりませんでした。</translation>
    </message>
    <message>
        <source>Failed to open file: %0</source>
        <translation>ファイルを開けませんでした：%0</translation>
    </message>
</context>
<context>
    <name>Relinker</name>
    <message>
        <source>Relinking image</source>
        <translation>画像を再リンク中</translation>
    </message>
</context>
<context>
    <name>RemoveRecentDialog</name>
    <message>
        <source>Could not open file</source>
        <translation>ファイルを開けませんでした</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>最近使ったファイルから削除</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保持</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>File to overwrite is not writable: %0</source>
        <translation>上書きするファイルに書き込めません：%0</translation>
    </message>
    <message>
        <source>Source file %0 does not exist.</source>
        <translation>ソースファイル %0 が存在しません。</translation>
    </message>
    <message>
        <source>Could not create temporary save file %0: %1</source>
        <translation>一時保存ファイル %0 を作成できませんでした：%1</translation>
    </message>
    <message>
        <source>Not enough free space on &apos;%0&apos;. Required: %1, available: %2.</source>
        <translation>&apos;%0&apos; の空き容量が足りません。必要：%1、空き：%2。</translation>
    </message>
    <message>
        <source>Source file %0 can not be copied to %1: %2.</source>
        <translation>ソースファイル %0 を %1 にコピーできません：%2。</translation>
    </message>
    <message>
        <source>Writing aborted by application.</source>
        <translation>アプリケーションにより書き込みが中止されました。</translation>
    </message>
    <message>
        <source>Could not overwrite save file %0: %1</source>
        <translation>保存ファイル %0 を上書きできませんでした：%1</translation>
    </message>
    <message>
        <source>The copy ended early</source>
        <translation>コピーが途中で終了しました</translation>
    </message>
    <message>
        <source>The name %0 holds bytes that are not valid UTF-8: Brimlow cannot write a file of that name. Choose another name.</source>
        <translation>名前 %0 には有効な UTF-8 ではないバイトが含まれています。Brimlow はこの名前のファイルを書き込めません。別の名前を選んでください。</translation>
    </message>
    <message>
        <source>%0 was saved, but the system could not confirm that it reached the disk: %1</source>
        <translation>%0 は保存されましたが、ディスクに書き込まれたことをシステムが確認できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>SaveFileLoader</name>
    <message>
        <source>Attempting to recover scene</source>
        <translation>シーンの復元を試みています</translation>
    </message>
    <message>
        <source>Opening scene</source>
        <translation>シーンを開いています</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0). Some features are unavailable until Brimlow is updated.</source>
        <translation>この Brimlow ファイルは新しいバージョンの Brimlow (%0) のものです。Brimlow をアップデートするまで一部の機能は使用できません。</translation>
    </message>
    <message>
        <source>Saving scene</source>
        <translation>シーンを保存中</translation>
    </message>
    <message>
        <source>This might take longer than usual.</source>
        <translation>通常より時間がかかる場合があります。</translation>
    </message>
    <message>
        <source>A legacy scene file holds at most %0 items and %0 images.</source>
        <translation>旧形式のシーンファイルに保存できるのは、最大 %0 個のアイテムと %0 枚の画像です。</translation>
    </message>
    <message>
        <source>Updating incorrect metadata...</source>
        <translation>誤ったメタデータを更新しています...</translation>
    </message>
    <message>
        <source>Updating format information...</source>
        <translation>形式情報を更新しています...</translation>
    </message>
    <message>
        <source>Failed updating image data, trying to rebuild it...</source>
        <translation>画像データを更新できませんでした。再構築を試みています...</translation>
    </message>
    <message>
        <source>Scanning for images</source>
        <translation>画像をスキャン中</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>画像の復元を試みています</translation>
    </message>
    <message>
        <source>%0 and %1 more</source>
        <translation>%0 ほか %1 件</translation>
    </message>
    <message>
        <source>The restored board is not tied to %0, so that saving it does not replace that file. Save it under a new name.</source>
        <translation>復元したボードは %0 に関連付けられていないため、保存してもそのファイルは置き換えられません。新しい名前で保存してください。</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave are damaged: their bytes differ from what was stored. They show as missing pictures, to relink to a whole copy: %2.</source>
        <translation>この自動保存の画像 %1 枚のうち %0 枚が破損しています。データが保存時と異なります。これらは見つからない画像として表示されるので、無傷のコピーに再リンクしてください: %2。</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave were stored without a checksum and could not be checked: %2.</source>
        <translation>この自動保存の画像 %1 枚のうち %0 枚はチェックサムなしで保存されており、確認できませんでした: %2。</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this board are damaged: their bytes differ from what the board recorded for them. Without anyone to answer whether to open it anyway, it is not opened: %2.</source>
        <translation>このボードの画像 %1 枚のうち %0 枚が破損しています。データがボードに記録された内容と異なります。それでも開くかどうかに答える人がいないため、開きません: %2。</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow. Some features are unavailable until Brimlow is updated.</source>
        <translation>この Brimlow ファイルは新しいバージョンの Brimlow のものです。Brimlow をアップデートするまで一部の機能は使用できません。</translation>
    </message>
    <message>
        <source>Checking pictures... %0%</source>
        <translation>画像を確認中... %0%</translation>
    </message>
</context>
<context>
    <name>SaveLoadHandler</name>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;save&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>シーンを閉じるときに、未保存の変更を自動的に&lt;b&gt;保存&lt;/b&gt;してもよろしいですか？</translation>
    </message>
    <message>
        <source>Yes, always save</source>
        <translation>はい、常に保存する</translation>
    </message>
    <message>
        <source>No, always ask</source>
        <translation>いいえ、毎回確認する</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;discard&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>シーンを閉じるときに、未保存の変更を自動的に&lt;b&gt;破棄&lt;/b&gt;してもよろしいですか？</translation>
    </message>
    <message>
        <source>Yes, always discard</source>
        <translation>はい、常に破棄する</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Unsaved warning</source>
        <translation>未保存の警告</translation>
    </message>
    <message>
        <source>Legacy Brimlow scene</source>
        <translation>旧形式の Brimlow シーン</translation>
    </message>
    <message>
        <source>Brimlow scene</source>
        <translation>Brimlow シーン</translation>
    </message>
    <message>
        <source>Save scene</source>
        <translation>シーンを保存</translation>
    </message>
    <message>
        <source>Save warning</source>
        <translation>保存の警告</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>続行</translation>
    </message>
    <message>
        <source>Legacy save format can be opened with older versions of Brimlow but might not support some newer features. Are you sure you want to continue?</source>
        <translation>旧保存形式は古いバージョンの Brimlow で開けますが、一部の新しい機能に対応していない可能性があります。続行してもよろしいですか？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>上書き</translation>
    </message>
    <message>
        <source>The file you are about to overwrite is write protected. Do you want to try to overwrite it anyway?</source>
        <translation>上書きしようとしているファイルは書き込み禁止です。それでも上書きを試みますか？</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before loading?</source>
        <translation>現在のシーンに未保存の変更があります。読み込む前に保存しますか？</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>無視</translation>
    </message>
    <message>
        <source>External change detected</source>
        <translation>外部での変更を検出しました</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message>
        <source>This scene has been changed externally, do you want to reload it?</source>
        <translation>このシーンは外部で変更されました。再読み込みしますか？</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it. Are you sure you want to overwrite it?</source>
        <translation>上書きしようとしているファイルは、開いた後に Brimlow の外部で変更されています。上書きしてもよろしいですか？</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt (incorrect signature).</source>
        <translation>開こうとしているファイルは破損している可能性があります（署名が正しくありません）。</translation>
    </message>
    <message>
        <source>Brimlow can attempt to recover as much data as possible, do you want to continue?</source>
        <translation>Brimlow はできるだけ多くのデータの復元を試みることができます。続行しますか？</translation>
    </message>
    <message>
        <source>Try to recover</source>
        <translation>復元を試みる</translation>
    </message>
    <message>
        <source>Load error</source>
        <translation>読み込みエラー</translation>
    </message>
    <message>
        <source>Open anyway (unstable)</source>
        <translation>それでも開く（不安定）</translation>
    </message>
    <message>
        <source>What would you like to do?</source>
        <translation>どうしますか？</translation>
    </message>
    <message>
        <source>Attempt to recover the image data by force loading only the images(notes and image positions will be lost).</source>
        <translation>画像だけを強制的に読み込んで画像データの復元を試みます（ノートと画像の位置は失われます）。</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>それでも開く</translation>
    </message>
    <message>
        <source>(not recommended)</source>
        <translation>（非推奨）</translation>
    </message>
    <message>
        <source>Might make Brimlow unstable, cause a crash or create a corrupt save file.</source>
        <translation>Brimlow が不安定になったり、クラッシュしたり、破損した保存ファイルが作られたりする可能性があります。</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt.</source>
        <translation>開こうとしているファイルは破損している可能性があります。</translation>
    </message>
    <message>
        <source>You are about to overwrite a file saved with a newer version of Brimlow (%0). This will discard any uses of new features in this scene, are you sure you want to overwrite it?</source>
        <translation>新しいバージョンの Brimlow（%0）で保存されたファイルを上書きしようとしています。このシーンで使われている新しい機能はすべて失われます。上書きしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Convert to new format</source>
        <translation>新しい形式に変換</translation>
    </message>
    <message>
        <source>Legacy save format</source>
        <translation>旧保存形式</translation>
    </message>
    <message>
        <source>Keep old format</source>
        <translation>旧形式のまま保持</translation>
    </message>
    <message>
        <source>Remember my choice for this file</source>
        <translation>このファイルについて選択を記憶する</translation>
    </message>
    <message>
        <source>This file was saved in an older version of Brimlow.</source>
        <translation>このファイルは古いバージョンの Brimlow で保存されました。</translation>
    </message>
    <message>
        <source>Convert to the new file format for:</source>
        <translation>新しいファイル形式に変換すると次の利点があります：</translation>
    </message>
    <message>
        <source>Faster saving and loading</source>
        <translation>保存と読み込みが速くなる</translation>
    </message>
    <message>
        <source>Less disk space usage</source>
        <translation>ディスク使用量が少なくなる</translation>
    </message>
    <message>
        <source>Original image file formats are kept (instead of png conversion)</source>
        <translation>元の画像ファイル形式を保持（png に変換しない）</translation>
    </message>
    <message>
        <source>Once converted, this scene can no longer be opened in older versions of Brimlow.</source>
        <translation>変換すると、このシーンは古いバージョンの Brimlow では開けなくなります。</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it and is no longer recognized as a Brimlow scene. Are you sure you want to overwrite it?</source>
        <translation>上書きしようとしているファイルは、開いた後に Brimlow の外部で変更され、Brimlow シーンとして認識できなくなっています。上書きしてもよろしいですか？</translation>
    </message>
    <message>
        <source>Open warning</source>
        <translation>開く際の警告</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The folder of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>このボードのフォルダー %0 はもう存在しません: 名前が変更されたか、移動または削除されました。ボードの保存先を選んでください。</translation>
    </message>
    <message>
        <source>The file of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>このボードのファイル %0 はもう存在しません: 名前が変更されたか、移動または削除されました。ボードの保存先を選んでください。</translation>
    </message>
    <message>
        <source>Without anyone to answer whether to recover it, it is not opened.</source>
        <translation>回復するかどうかに答える人がいないため、開きません。</translation>
    </message>
</context>
<context>
    <name>SceneSerializerSqlite</name>
    <message>
        <source>Optimizing save file</source>
        <translation>保存ファイルを最適化中</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>画像の復元を試みています</translation>
    </message>
    <message>
        <source>Scanning file</source>
        <translation>ファイルをスキャン中</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Language</source>
        <translation>言語</translation>
    </message>
    <message>
        <source>Application opacity</source>
        <translation>アプリケーションの不透明度</translation>
    </message>
    <message>
        <source>Globally adjust opacity of the window.</source>
        <translation>ウィンドウ全体の不透明度を調整します。</translation>
    </message>
    <message>
        <source>Rounded window corners</source>
        <translation>ウィンドウの角を丸くする</translation>
    </message>
    <message>
        <source>Set window style on all windows except the main window.</source>
        <translation>メインウィンドウ以外のすべてのウィンドウに適用します。</translation>
    </message>
    <message>
        <source>Application font</source>
        <translation>アプリケーションのフォント</translation>
    </message>
    <message>
        <source>Secondary background</source>
        <translation>セカンダリ背景</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>選択範囲</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Text hover</source>
        <translation>ホバー時のテキスト</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>無効</translation>
    </message>
    <message>
        <source>Menu background</source>
        <translation>メニューの背景</translation>
    </message>
    <message>
        <source>Menu border</source>
        <translation>メニューの枠線</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>プライマリ</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>セカンダリ</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>危険</translation>
    </message>
    <message>
        <source>Input background</source>
        <translation>入力欄の背景</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>ガラス</translation>
    </message>
    <message>
        <source>Custom1</source>
        <translation>カスタム1</translation>
    </message>
    <message>
        <source>Custom2</source>
        <translation>カスタム2</translation>
    </message>
    <message>
        <source>Custom3</source>
        <translation>カスタム3</translation>
    </message>
    <message>
        <source>Custom4</source>
        <translation>カスタム4</translation>
    </message>
    <message>
        <source>Toggle visibility and snapping to the grid.</source>
        <translation>グリッドの表示とスナップを切り替えます。</translation>
    </message>
    <message>
        <source>Enables precise placement in relation to the grid.</source>
        <translation>グリッドを基準にした正確な配置ができます。</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外観</translation>
    </message>
    <message>
        <source>Item background</source>
        <translation>アイテムの背景</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>グリッド</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>キャンバス</translation>
    </message>
    <message>
        <source>Canvas background</source>
        <translation>キャンバスの背景</translation>
    </message>
    <message>
        <source>Auto optimize imported images</source>
        <translation>インポートした画像を自動最適化</translation>
    </message>
    <message>
        <source>Automatically downscale or convert images when they are added to a scene to reduce resource usage, load times and file sizes. Select a preset in the drop down or define custom rules with the configure button.&lt;br&gt;&lt;br&gt;&lt;b&gt;Off&lt;/b&gt; don&apos;t optimize.&lt;br&gt;&lt;br&gt;&lt;b&gt;Large image warning&lt;/b&gt; shows a warning when an image larger than 20mb is loaded, and asks if it should be converted to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimize large images&lt;/b&gt; automatically converts images larger than 20mb to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Always optimize&lt;/b&gt; automatically converts all images to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Custom&lt;/b&gt; uses the rules configured with the configure button.&lt;br&gt;&lt;br&gt;Note that this setting only applies to images added to a scene. Images already in a scene are not affected by this setting, they can be managed with the manage images dialog instead.</source>
        <translation>シーンに追加された画像を自動的に縮小または変換して、リソース使用量、読み込み時間、ファイルサイズを減らします。ドロップダウンでプリセットを選ぶか、設定ボタンでカスタムルールを定義してください。&lt;br&gt;&lt;br&gt;&lt;b&gt;オフ&lt;/b&gt;：最適化しません。&lt;br&gt;&lt;br&gt;&lt;b&gt;大きな画像の警告&lt;/b&gt;：20MB を超える画像を読み込んだときに警告を表示し、JPG/PNG に変換するかを尋ねます。&lt;br&gt;&lt;br&gt;&lt;b&gt;大きな画像を最適化&lt;/b&gt;：20MB を超える画像を自動的に JPG/PNG に変換します。&lt;br&gt;&lt;br&gt;&lt;b&gt;常に最適化&lt;/b&gt;：すべての画像を自動的に JPG/PNG に変換します。&lt;br&gt;&lt;br&gt;&lt;b&gt;カスタム&lt;/b&gt;：設定ボタンで設定したルールを使用します。&lt;br&gt;&lt;br&gt;この設定はシーンに追加する画像にのみ適用されます。すでにシーンにある画像には影響しません。それらは「画像の管理」ダイアログで管理できます。</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>時間間隔</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow.</source>
        <translation>スライドショーで各画像を表示する時間を調整します。</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Step order</source>
        <translation>表示順序</translation>
    </message>
    <message>
        <source>Set in which order images should be shown in the slideshow.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordered&lt;/b&gt; shows images in the order in the hierarchy view.&lt;br&gt;&lt;br&gt;&lt;b&gt;Shuffle&lt;/b&gt; will randomize the order, but make sure every image is shown once before looping.&lt;br&gt;&lt;br&gt;&lt;b&gt;Random&lt;/b&gt; shows images in a completely random order.</source>
        <translation>スライドショーで画像を表示する順序を設定します。&lt;br&gt;&lt;br&gt;&lt;b&gt;順番&lt;/b&gt;：階層ビューの順序で画像を表示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;シャッフル&lt;/b&gt;：順序をランダムにしますが、一巡するまですべての画像を一度ずつ表示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;ランダム&lt;/b&gt;：完全にランダムな順序で画像を表示します。</translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation>順番</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>シャッフル</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>ランダム</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>フェード</translation>
    </message>
    <message>
        <source>Set which part of the slideshow controls UI should fade out when inactive. Set to &lt;b&gt;Controls&lt;/b&gt; to keep the timer ring visible.</source>
        <translation>操作していないときに、スライドショーのコントロール UI のどの部分をフェードアウトするかを設定します。タイマーリングを表示したままにするには &lt;b&gt;コントロール&lt;/b&gt; を選びます。</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>コントロール</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Select all text on note edit</source>
        <translation>ノート編集時にすべてのテキストを選択</translation>
    </message>
    <message>
        <source>Set whether double clicking on a note selects all text or only enters edit mode.</source>
        <translation>ノートをダブルクリックしたときに、すべてのテキストを選択するか、編集モードに入るだけにするかを設定します。</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>元の形式</translation>
    </message>
    <message>
        <source>PNG</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>JPG</source>
        <translation>JPG</translation>
    </message>
    <message>
        <source>BMP</source>
        <translation>BMP</translation>
    </message>
    <message>
        <source>Show recent on start</source>
        <translation>起動時に最近使ったファイルを表示</translation>
    </message>
    <message>
        <source>Toggle whether to show recently opened files and their thumbnails when no scene is open.</source>
        <translation>シーンが開かれていないときに、最近開いたファイルとそのサムネイルを表示するかどうかを切り替えます。</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>パフォーマンス</translation>
    </message>
    <message>
        <source>Saving and loading</source>
        <translation>保存と読み込み</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウィンドウ</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>キーボードショートカット</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Temporary directory changes will only take effect after restarting Brimlow.</source>
        <translation>一時ディレクトリの変更は Brimlow の再起動後に反映されます。</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>環境設定</translation>
    </message>
    <message>
        <source>Restores all settings available in the settings dialog to default.</source>
        <translation>設定ダイアログで変更できるすべての設定を既定値に戻します。</translation>
    </message>
    <message>
        <source>Warning dialogs</source>
        <translation>警告ダイアログ</translation>
    </message>
    <message>
        <source>This will reset all &apos;don&apos;t show again&apos; and &apos;remember my choice&apos; checkboxes in warning dialogs.</source>
        <translation>警告ダイアログの「今後表示しない」と「選択を記憶する」のチェックボックスをすべてリセットします。</translation>
    </message>
    <message>
        <source>Restores the default color theme and window appearance settings.</source>
        <translation>既定のカラーテーマとウィンドウの外観の設定に戻します。</translation>
    </message>
    <message>
        <source>Restores the default keyboard shortcuts.</source>
        <translation>既定のキーボードショートカットに戻します。</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>アップデート</translation>
    </message>
    <message>
        <source>File association (.brw)</source>
        <translation>ファイルの関連付け (.brw)</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>ログ</translation>
    </message>
    <message>
        <source>Drag and drop items into groups</source>
        <translation>ドラッグ＆ドロップでアイテムをグループに追加</translation>
    </message>
    <message>
        <source>Enable or disable drag and drop to insert items into groups. When disabled, add items to groups via the Hierarchy view.</source>
        <translation>ドラッグ＆ドロップによるグループへのアイテム追加を有効または無効にします。無効の場合は、階層ビューからアイテムをグループに追加します。</translation>
    </message>
    <message>
        <source>Clipboard copy image max size</source>
        <translation>クリップボードにコピーする画像の最大サイズ</translation>
    </message>
    <message>
        <source>Limit clipboard copy image size to the set pixel limit to speed up copying and use less system resources.</source>
        <translation>クリップボードにコピーする画像のサイズを設定したピクセル数に制限し、コピーを高速化してシステムリソースの使用を抑えます。</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Disable downscaling</source>
        <translation>縮小を無効にする</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>形式</translation>
    </message>
    <message>
        <source>Select which image format to convert the image to. Optimal will pick between JPG or PNG depending on the presence of an alpha channel.</source>
        <translation>画像の変換先の形式を選択します。「最適」はアルファチャンネルの有無に応じて JPG か PNG を選びます。</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>最適</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>リンク</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>埋め込み</translation>
    </message>
    <message>
        <source>Save location</source>
        <translation>保存場所</translation>
    </message>
    <message>
        <source>Naming</source>
        <translation>名前の付け方</translation>
    </message>
    <message>
        <source>Specify a template to use for naming the exported images or create your own by using the following substitutions:&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - Original name&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - Sequence number&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - Sequence number with leading zeroes&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - Scene name&lt;br&gt;&lt;br&gt;An empty template will result in the original name.</source>
        <translation>エクスポートする画像の名前に使うテンプレートを指定するか、次の置換文字を使って独自に作成してください：&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - 元の名前&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - 連番&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - 先頭をゼロで埋めた連番&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - シーン名&lt;br&gt;&lt;br&gt;テンプレートが空の場合は元の名前になります。</translation>
    </message>
    <message>
        <source>Set whether to include the canvas background or only render transparency where the exported images have transparency.</source>
        <translation>キャンバスの背景を含めるか、エクスポートする画像に透明部分がある場合は透明のまま描画するかを設定します。</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>枠線</translation>
    </message>
    <message>
        <source>Set whether to include image borders or not.</source>
        <translation>画像の枠線を含めるかどうかを設定します。</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>子アイテム</translation>
    </message>
    <message>
        <source>Set whether to include unselected child items like drawings and notes when exporting the images.</source>
        <translation>画像をエクスポートするときに、選択していない描画やノートなどの子アイテムを含めるかどうかを設定します。</translation>
    </message>
    <message>
        <source>Select which format to be used for the export. The original format option can only be used if the Export cropping option is disabled.</source>
        <translation>エクスポートに使う形式を選択します。元の形式のオプションは、トリミングのエクスポートが無効な場合にのみ使用できます。</translation>
    </message>
    <message>
        <source>Export cropping</source>
        <translation>トリミングのエクスポート</translation>
    </message>
    <message>
        <source>Export only the currently cropped area.</source>
        <translation>現在トリミングされている範囲だけをエクスポートします。</translation>
    </message>
    <message>
        <source>Number of recent opened files</source>
        <translation>最近使ったファイルの数</translation>
    </message>
    <message>
        <source>Set the number of recently opened files under Open &gt; Open recent... in the right click menu.</source>
        <translation>右クリックメニューの「開く &gt; 最近使ったファイルを開く...」に表示する、最近開いたファイルの数を設定します。</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Set the interval for how often periodic saves occur, in minutes.</source>
        <translation>定期保存を行う間隔を分単位で設定します。</translation>
    </message>
    <message>
        <source>Enable periodic saving</source>
        <translation>定期保存を有効にする</translation>
    </message>
    <message>
        <source>Enable to periodically save your current scene at set intervals, set in minutes.&lt;br&gt;&lt;br&gt;Use it to make sure the open .brw file is updated without manually saving. If the current scene is not saved yet, this does nothing. Any unsaved changes are always stored to a temporary file, so this setting is not needed to make sure no changes are lost.</source>
        <translation>有効にすると、現在のシーンを設定した間隔（分単位）で定期的に保存します。&lt;br&gt;&lt;br&gt;手動で保存しなくても、開いている .brw ファイルが更新されるようにするために使います。現在のシーンがまだ保存されていない場合は何もしません。未保存の変更は常に一時ファイルに保存されるため、変更が失われないようにするためにこの設定は必要ありません。</translation>
    </message>
    <message>
        <source>Generate scene thumbnails</source>
        <translation>シーンのサムネイルを生成</translation>
    </message>
    <message>
        <source>Set whether to generate thumbnails when saving scenes. Disable this setting to speed up saving when using the No cache peformance mode.</source>
        <translation>シーンを保存するときにサムネイルを生成するかどうかを設定します。キャッシュなしのパフォーマンスモードで保存を速くするには、この設定を無効にしてください。</translation>
    </message>
    <message>
        <source>Ask every time</source>
        <translation>毎回確認する</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>破棄</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Unsaved scene behavior</source>
        <translation>未保存のシーンの動作</translation>
    </message>
    <message>
        <source>Set what to do when a scene with unsaved changes is closed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ask every time&lt;/b&gt; shows a dialog asking what to do.&lt;br&gt;&lt;br&gt;&lt;b&gt;Discard&lt;/b&gt; automatically discards any unsaved changes without asking.&lt;br&gt;&lt;br&gt;&lt;b&gt;Save&lt;/b&gt; automatically saves the scene if there are changes. If the scene is not yet saved, the unsaved warning dialog will be shown.&lt;br&gt;&lt;br&gt;If &quot;Remember my choice&quot; is checked in the unsaved warning dialog, this setting is changed.</source>
        <translation>未保存の変更があるシーンを閉じるときの動作を設定します。&lt;br&gt;&lt;br&gt;&lt;b&gt;毎回確認する&lt;/b&gt;は、どうするかを確認するダイアログを表示します。&lt;br&gt;&lt;br&gt;&lt;b&gt;破棄&lt;/b&gt;は、確認せずに未保存の変更を自動的に破棄します。&lt;br&gt;&lt;br&gt;&lt;b&gt;保存&lt;/b&gt;は、変更がある場合にシーンを自動的に保存します。シーンがまだ保存されていない場合は、未保存の警告ダイアログが表示されます。&lt;br&gt;&lt;br&gt;未保存の警告ダイアログで「選択を記憶する」にチェックを入れると、この設定が変更されます。</translation>
    </message>
    <message>
        <source>kb</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
    <message>
        <source>Large image warning</source>
        <translation>大きな画像の警告</translation>
    </message>
    <message>
        <source>Optimize large images</source>
        <translation>大きな画像を最適化</translation>
    </message>
    <message>
        <source>Optimize all images</source>
        <translation>すべての画像を最適化</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>カスタム</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>線</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>点</translation>
    </message>
    <message>
        <source>Grid style</source>
        <translation>グリッドのスタイル</translation>
    </message>
    <message>
        <source>Changes the appearance of the grid. Choose between line grid and dot grid.</source>
        <translation>グリッドの見た目を変更します。線のグリッドと点のグリッドから選択します。</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>グリッドにスナップ</translation>
    </message>
    <message>
        <source>Manage current scene</source>
        <translation>現在のシーンを管理</translation>
    </message>
    <message>
        <source>Manage the optimization and storage location settings for the existing images in the currently opened scene.</source>
        <translation>現在開いているシーンにある画像の最適化と保存場所の設定を管理します。</translation>
    </message>
    <message>
        <source>Embed local images in save file</source>
        <translation>ローカル画像を保存ファイルに埋め込む</translation>
    </message>
    <message>
        <source>Embedding images makes the Brimlow file portable, but the file size bigger since a copy of the image will be stored inside the save file.&lt;br&gt;&lt;br&gt;Linking images makes the Brimlow file lightweight but less portable. To move or share the file, the images will need to be moved along with it. If the save file can&apos;t find images in their original paths, it will also look for them in its own current folder and subfolders.</source>
        <translation>画像を埋め込むと Brimlow ファイルを持ち運べるようになりますが、画像のコピーが保存ファイル内に保存されるため、ファイルサイズは大きくなります。&lt;br&gt;&lt;br&gt;画像をリンクすると Brimlow ファイルは軽くなりますが、持ち運びにくくなります。ファイルを移動または共有するには、画像も一緒に移動する必要があります。保存ファイルが元のパスで画像を見つけられない場合は、保存ファイルのあるフォルダーとそのサブフォルダーも探します。</translation>
    </message>
    <message>
        <source>Default window mode</source>
        <translation>既定のウィンドウモード</translation>
    </message>
    <message>
        <source>Set to enable a window mode directly when you start Brimlow. Choose between Overlay, Mouse transparency, both, or last used. Select Normal to open Brimlow without a mode enabled.</source>
        <translation>Brimlow の起動時にすぐ有効にするウィンドウモードを設定します。オーバーレイ、マウス透過、その両方、前回のモードから選択します。モードを有効にせずに Brimlow を開くには「通常」を選択します。</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>通常</translation>
    </message>
    <message>
        <source>Mouse transparent</source>
        <translation>マウス透過</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>オーバーレイ</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>両方</translation>
    </message>
    <message>
        <source>Last mode</source>
        <translation>前回のモード</translation>
    </message>
    <message>
        <source>Check on startup</source>
        <translation>起動時に確認</translation>
    </message>
    <message>
        <source>Enable to check for Brimlow updates at start up. An internet connection is required.</source>
        <translation>有効にすると、起動時に Brimlow のアップデートを確認します。インターネット接続が必要です。</translation>
    </message>
    <message>
        <source>Include beta versions</source>
        <translation>ベータ版を含める</translation>
    </message>
    <message>
        <source>When checking for a new version, also check for new beta versions.</source>
        <translation>新しいバージョンを確認するときに、新しいベータ版も確認します。</translation>
    </message>
    <message>
        <source>Lock window while maximized</source>
        <translation>最大化中はウィンドウをロック</translation>
    </message>
    <message>
        <source>Enable to force the Brimlow window to stay maximized when attempting to move it. Move will function like Pan (While Maximized).</source>
        <translation>有効にすると、Brimlow のウィンドウを移動しようとしても最大化されたままになります。移動は「パン（最大化中）」と同じように動作します。</translation>
    </message>
    <message>
        <source>Show maximized on top of taskbar</source>
        <translation>最大化時にタスクバーの上に表示</translation>
    </message>
    <message>
        <source>Set whether the maximized window should cover the taskbar or not.</source>
        <translation>最大化したウィンドウがタスクバーを覆うかどうかを設定します。</translation>
    </message>
    <message>
        <source>Double click title bar to maximize</source>
        <translation>タイトルバーのダブルクリックで最大化</translation>
    </message>
    <message>
        <source>Set whether the window should maximize when double clicking the title bar or not.</source>
        <translation>タイトルバーをダブルクリックしたときにウィンドウを最大化するかどうかを設定します。</translation>
    </message>
    <message>
        <source>Take window focus after image drop</source>
        <translation>画像のドロップ後にウィンドウにフォーカス</translation>
    </message>
    <message>
        <source>Set whether Brimlow should be the active window after dropping an image into it.</source>
        <translation>画像をドロップした後に Brimlow をアクティブなウィンドウにするかどうかを設定します。</translation>
    </message>
    <message>
        <source>Select and pack new images</source>
        <translation>新しい画像を選択してまとめる</translation>
    </message>
    <message>
        <source>Enable to auto-arrange images as soon as they are added.</source>
        <translation>有効にすると、画像が追加されるとすぐに自動で配置します。</translation>
    </message>
    <message>
        <source>Pack new by</source>
        <translation>新しい画像の配置順</translation>
    </message>
    <message>
        <source>Set the order of arrangement for newly added images. Set to pack by optimal arrangement, name or addition.</source>
        <translation>新しく追加した画像を配置する順序を設定します。最適な配置、名前順、追加順から選択します。</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>追加順</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Scale scene on window resize</source>
        <translation>ウィンドウのサイズ変更時にシーンを拡大縮小</translation>
    </message>
    <message>
        <source>Enable to allow the canvas zoom to keep up accordingly when resizing the Brimlow window, instead of staying static and cropping the view area.</source>
        <translation>有効にすると、Brimlow のウィンドウのサイズを変更したときに、表示範囲を固定して切り取る代わりに、キャンバスのズームを合わせて変化させます。</translation>
    </message>
    <message>
        <source>Auto open last scene on start up</source>
        <translation>起動時に前回のシーンを自動で開く</translation>
    </message>
    <message>
        <source>Enable to always open the most recently closed scene every time you start Brimlow. When enabled, hold %0 while starting Brimlow to temporarily disable this setting.</source>
        <translation>有効にすると、Brimlow を起動するたびに最後に閉じたシーンを開きます。有効な場合でも、%0 を押したまま Brimlow を起動すると、この設定を一時的に無効にできます。</translation>
    </message>
    <message>
        <source>Open files in</source>
        <translation>ファイルを開く場所</translation>
    </message>
    <message>
        <source>Set whether double clicking a file opens it in a new or existing Brimlow window. Also known as single application mode.&lt;br&gt;&lt;br&gt;&lt;b&gt;New window&lt;/b&gt; opens files in a new Brimlow instance.&lt;br&gt;&lt;br&gt;&lt;b&gt;Current window&lt;/b&gt; opens files in the current window, replacing what is already in the scene.&lt;br&gt;&lt;br&gt;&lt;b&gt;Window with scene open&lt;/b&gt; makes sure there is only one window for the same scene at a time. If the same scene is opened again, the window with that scene already open will be raised instead.</source>
        <translation>ファイルをダブルクリックしたときに、新しい Brimlow ウィンドウで開くか既存のウィンドウで開くかを設定します。シングルアプリケーションモードとも呼ばれます。&lt;br&gt;&lt;br&gt;&lt;b&gt;新しいウィンドウ&lt;/b&gt;は、新しい Brimlow インスタンスでファイルを開きます。&lt;br&gt;&lt;br&gt;&lt;b&gt;現在のウィンドウ&lt;/b&gt;は、現在のウィンドウでファイルを開き、シーンにあるものを置き換えます。&lt;br&gt;&lt;br&gt;&lt;b&gt;シーンを開いているウィンドウ&lt;/b&gt;は、同じシーンのウィンドウが常に 1 つだけになるようにします。同じシーンをもう一度開くと、そのシーンを開いているウィンドウが前面に表示されます。</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>新しいウィンドウ</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>現在のウィンドウ</translation>
    </message>
    <message>
        <source>Window with scene open</source>
        <translation>シーンを開いているウィンドウ</translation>
    </message>
    <message>
        <source>Image borders</source>
        <translation>画像の枠線</translation>
    </message>
    <message>
        <source>Set visibility of image borders to only when selected, all always, or off.</source>
        <translation>画像の枠線の表示を、選択時のみ、常にすべて、オフから設定します。</translation>
    </message>
    <message>
        <source>Selected only</source>
        <translation>選択時のみ</translation>
    </message>
    <message>
        <source>Scroll wheel functionality</source>
        <translation>スクロールホイールの機能</translation>
    </message>
    <message>
        <source>Set scroll wheel interaction behavior: Pan canvas, zoom canvas or nothing.</source>
        <translation>スクロールホイールの動作を設定します：キャンバスのパン、キャンバスのズーム、何もしない。</translation>
    </message>
    <message>
        <source>Zoom canvas</source>
        <translation>キャンバスをズーム</translation>
    </message>
    <message>
        <source>Pan canvas</source>
        <translation>キャンバスをパン</translation>
    </message>
    <message>
        <source>Invert scroll wheel</source>
        <translation>スクロールホイールを反転</translation>
    </message>
    <message>
        <source>Invert the scroll wheel direction.</source>
        <translation>スクロールホイールの方向を反転します。</translation>
    </message>
    <message>
        <source>Trackpad gestures</source>
        <translation>トラックパッドのジェスチャー</translation>
    </message>
    <message>
        <source>Enables support for two finger pan and pinch to zoom.&lt;br&gt;&lt;br&gt;While disabled, trackpad gestures will behave the same as a mouse scroll wheel.&lt;br&gt;&lt;br&gt;While enabled, hold &lt;b&gt;%0&lt;/b&gt; during two finger pan to simulate a mouse scroll wheel.</source>
        <translation>2 本指でのパンとピンチによるズームに対応します。&lt;br&gt;&lt;br&gt;無効の間は、トラックパッドのジェスチャーはマウスのスクロールホイールと同じように動作します。&lt;br&gt;&lt;br&gt;有効の間は、2 本指でパンしているときに &lt;b&gt;%0&lt;/b&gt; を押したままにすると、マウスのスクロールホイールとして扱われます。</translation>
    </message>
    <message>
        <source>Double click image to focus</source>
        <translation>画像のダブルクリックでフォーカス</translation>
    </message>
    <message>
        <source>Set whether double clicking on an image will focus it.</source>
        <translation>画像をダブルクリックしたときにフォーカスするかどうかを設定します。</translation>
    </message>
    <message>
        <source>Enable transform gizmo</source>
        <translation>変形ギズモを有効にする</translation>
    </message>
    <message>
        <source>Enable to show a transform gizmo around the selected images that can be interacted with to rotate and scale images.</source>
        <translation>有効にすると、選択した画像の周りに変形ギズモを表示し、それを操作して画像を回転・拡大縮小できます。</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Set visibility of the transform gizmo handles. Choose to show all, only borders, only handles or invisible. The handles stay interactable even when invisible.</source>
        <translation>変形ギズモのハンドルの表示を設定します。すべて表示、枠のみ、ハンドルのみ、非表示から選択します。非表示でもハンドルは操作できます。</translation>
    </message>
    <message>
        <source>Only box</source>
        <translation>枠のみ</translation>
    </message>
    <message>
        <source>Only handles</source>
        <translation>ハンドルのみ</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>非表示</translation>
    </message>
    <message>
        <source>Handle size</source>
        <translation>ハンドルのサイズ</translation>
    </message>
    <message>
        <source>Set diameter of transform gizmo handle.</source>
        <translation>変形ギズモのハンドルの直径を設定します。</translation>
    </message>
    <message>
        <source>Fade out when application is inactive</source>
        <translation>非アクティブ時にフェードアウト</translation>
    </message>
    <message>
        <source>Set if the transform gizmo should fade out when Brimlow is not the active window.</source>
        <translation>Brimlow がアクティブなウィンドウでないときに、変形ギズモをフェードアウトさせるかどうかを設定します。</translation>
    </message>
    <message>
        <source>Rotation mode</source>
        <translation>回転モード</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>角</translation>
    </message>
    <message>
        <source>Lollipop</source>
        <translation>ロリポップ</translation>
    </message>
    <message>
        <source>Lollipop handle size</source>
        <translation>ロリポップハンドルのサイズ</translation>
    </message>
    <message>
        <source>Lollipop length</source>
        <translation>ロリポップの長さ</translation>
    </message>
    <message>
        <source>Pinch deadzone size</source>
        <translation>ピンチのデッドゾーンのサイズ</translation>
    </message>
    <message>
        <source>Pinch deadzone reset delay (ms)</source>
        <translation>ピンチのデッドゾーンのリセット遅延（ms）</translation>
    </message>
    <message>
        <source>Bring selected images to front</source>
        <translation>選択した画像を最前面に移動</translation>
    </message>
    <message>
        <source>Set whether selecting an image should re-arrange the layer order of the images.</source>
        <translation>画像を選択したときに、画像の重なり順を並べ替えるかどうかを設定します。</translation>
    </message>
    <message>
        <source>Undo history size</source>
        <translation>元に戻す履歴の数</translation>
    </message>
    <message>
        <source>Set how many undo states are available. Larger history sizes take up more RAM.</source>
        <translation>元に戻せる状態の数を設定します。履歴が多いほど RAM を多く使います。</translation>
    </message>
    <message>
        <source>Alignment padding</source>
        <translation>整列の間隔</translation>
    </message>
    <message>
        <source>Set the spacing between aligned items when organizing images, in pixels.</source>
        <translation>画像を整理するときの、整列したアイテム間の間隔をピクセル単位で設定します。</translation>
    </message>
    <message>
        <source>Move window threshold</source>
        <translation>ウィンドウ移動のしきい値</translation>
    </message>
    <message>
        <source>Adjust distance threshold between moving the Brimlow window and opening the right click menu, in pixels.</source>
        <translation>Brimlow のウィンドウを移動するか右クリックメニューを開くかを分ける距離のしきい値を、ピクセル単位で調整します。</translation>
    </message>
    <message>
        <source>Resize border width</source>
        <translation>サイズ変更の境界の幅</translation>
    </message>
    <message>
        <source>Adjust size of the interactable edge/corner area for resizing the Brimlow window, in pixels.</source>
        <translation>Brimlow のウィンドウのサイズを変更するために操作できる端や角の領域のサイズを、ピクセル単位で調整します。</translation>
    </message>
    <message>
        <source>Show window state change popup</source>
        <translation>ウィンドウ状態の変更をポップアップで表示</translation>
    </message>
    <message>
        <source>Enable or disable the notification popping up when maximizing, setting window mode etc.</source>
        <translation>最大化やウィンドウモードの設定などのときに表示される通知を、有効または無効にします。</translation>
    </message>
    <message>
        <source>Scene status icon</source>
        <translation>シーンの状態アイコン</translation>
    </message>
    <message>
        <source>Set the position and visibility of the scene status icon. This icon shows the scene locked state and if any background loading is ongoing.</source>
        <translation>シーンの状態アイコンの位置と表示を設定します。このアイコンは、シーンのロック状態と、バックグラウンドでの読み込みが進行中かどうかを示します。</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Don&apos;t show</source>
        <translation>表示しない</translation>
    </message>
    <message>
        <source>Performance mode</source>
        <translation>パフォーマンスモード</translation>
    </message>
    <message>
        <source>&lt;b&gt;No cache&lt;/b&gt; uses minimum memory, but high CPU usage and is slower at displaying images as you move around the canvas.&lt;br&gt;&lt;br&gt;&lt;b&gt;Cache on disk&lt;/b&gt; uses minimum memory, but high disk and CPU usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory&lt;/b&gt; runs faster, prioritizing quality, but high memory usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory, low zoom quality&lt;/b&gt; is the fastest setting, with a medium memory usage at the cost of lower image quality.</source>
        <translation>&lt;b&gt;キャッシュなし&lt;/b&gt;はメモリの使用量が最小ですが、CPU 使用率が高く、キャンバス上を移動するときの画像の表示が遅くなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;ディスクキャッシュ&lt;/b&gt;はメモリの使用量が最小ですが、ディスクと CPU の使用率が高くなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;メモリ内&lt;/b&gt;は画質を優先して高速に動作しますが、メモリの使用量が多くなります。&lt;br&gt;&lt;br&gt;&lt;b&gt;メモリ内・低画質&lt;/b&gt;は最も高速な設定で、メモリの使用量は中程度ですが、ズーム時の画質が低くなります。</translation>
    </message>
    <message>
        <source>No cache</source>
        <translation>キャッシュなし</translation>
    </message>
    <message>
        <source>Cache on disk</source>
        <translation>ディスクキャッシュ</translation>
    </message>
    <message>
        <source>In memory</source>
        <translation>メモリ内</translation>
    </message>
    <message>
        <source>In memory, low zoom quality</source>
        <translation>メモリ内・低画質</translation>
    </message>
    <message>
        <source>Compress streamed images on disk</source>
        <translation>ディスク上のストリーミング画像を圧縮</translation>
    </message>
    <message>
        <source>CPU core allocation</source>
        <translation>CPU コアの割り当て</translation>
    </message>
    <message>
        <source>Sets CPU core usage for loading. Lower to prevent Brimlow from impacting other resource-sensitive applications.</source>
        <translation>読み込みに使う CPU コアの数を設定します。Brimlow が他のリソースに敏感なアプリケーションに影響しないようにするには、値を下げてください。</translation>
    </message>
    <message>
        <source>Auto parent pasted notes</source>
        <translation>貼り付けたノートの親を自動設定</translation>
    </message>
    <message>
        <source>Automatically set the parent of pasted notes to the currently selected image or group.</source>
        <translation>貼り付けたノートの親を、現在選択している画像またはグループに自動的に設定します。</translation>
    </message>
    <message>
        <source>Main window border</source>
        <translation>メインウィンドウの枠線</translation>
    </message>
    <message>
        <source>Turn the 1 pixel border of the Brimlow window on or off.</source>
        <translation>Brimlow のウィンドウの 1 ピクセルの枠線をオンまたはオフにします。</translation>
    </message>
    <message>
        <source>Disable mouse transparency on activate</source>
        <translation>アクティブ化時にマウス透過を無効にする</translation>
    </message>
    <message>
        <source>Automatically disable mouse transparency when the Brimlow window is activated.</source>
        <translation>Brimlow のウィンドウがアクティブになったときに、マウス透過を自動的に無効にします。</translation>
    </message>
    <message>
        <source>Slideshow time interval</source>
        <translation>スライドショーの表示間隔</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow, in seconds.</source>
        <translation>スライドショーで各画像を表示する時間を秒単位で調整します。</translation>
    </message>
    <message>
        <source>Slideshow step order</source>
        <translation>スライドショーの表示順序</translation>
    </message>
    <message>
        <source>Slideshow UI fade mode</source>
        <translation>スライドショー UI のフェードモード</translation>
    </message>
    <message>
        <source>Set whether the whole slideshow UI fades out or leaves the timer visible.</source>
        <translation>スライドショーの UI 全体をフェードアウトさせるか、タイマーを表示したままにするかを設定します。</translation>
    </message>
    <message>
        <source>Temporary directory location</source>
        <translation>一時ディレクトリの場所</translation>
    </message>
    <message>
        <source>Change where Brimlow saves temporary files. Empty here means it will use the system default temporary directory.&lt;br&gt;&lt;br&gt; If you&apos;re experiencing slow saves or don&apos;t have enough disk space on the system disk it might help to move this to a secondary drive where you keep your Brimlow scenes.</source>
        <translation>Brimlow が一時ファイルを保存する場所を変更します。空の場合は、システム既定の一時ディレクトリを使います。&lt;br&gt;&lt;br&gt; 保存が遅い場合やシステムディスクの空き容量が足りない場合は、Brimlow のシーンを保存しているセカンダリドライブに移すと改善することがあります。</translation>
    </message>
    <message>
        <source>Allow sending anonymous analytics</source>
        <translation>匿名の分析データの送信を許可</translation>
    </message>
    <message>
        <source>No personal data or images will be sent, only statistics. This data will be used to make Brimlow better. For a complete overview of what data is collected, please see the privacy policy.</source>
        <translation>個人データや画像は送信されず、統計のみが送信されます。このデータは Brimlow の改善に使われます。収集されるデータの詳細については、プライバシーポリシーをご覧ください。</translation>
    </message>
    <message>
        <source>Use screen color profile</source>
        <translation>画面のカラープロファイルを使用</translation>
    </message>
    <message>
        <source>Render images using the screen&apos;s color profile for more accurate color representation. Brimlow will try to use the profile of the screen it is on. When this is not enabled images are rendered with a standard sRGB color profile. Enabling this option might impact loading performance.</source>
        <translation>画面のカラープロファイルを使って画像を描画し、より正確な色で表示します。Brimlow は表示されている画面のプロファイルを使おうとします。有効でない場合、画像は標準の sRGB カラープロファイルで描画されます。このオプションを有効にすると、読み込みの速度に影響することがあります。</translation>
    </message>
    <message>
        <source>Default image sampling</source>
        <translation>既定の画像サンプリング</translation>
    </message>
    <message>
        <source>Set the default image sampling for newly added images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bilinear&lt;/b&gt; blends pixels for a smoother look but will look blurry when zoomed in.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nearest neighbor&lt;/b&gt; renders pixels as they are which can be useful for pixel art.&lt;br&gt;&lt;br&gt;This can be changed per image with the &apos;Toggle bilinear sampling&apos; action.</source>
        <translation>新しく追加した画像の既定のサンプリングを設定します。&lt;br&gt;&lt;br&gt;&lt;b&gt;バイリニア&lt;/b&gt;はピクセルを混ぜて滑らかに見せますが、拡大するとぼやけて見えます。&lt;br&gt;&lt;br&gt;&lt;b&gt;ニアレストネイバー&lt;/b&gt;はピクセルをそのまま描画するので、ピクセルアートに便利です。&lt;br&gt;&lt;br&gt;画像ごとに「バイリニア補間の切り替え」アクションで変更できます。</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>バイリニア</translation>
    </message>
    <message>
        <source>Nearest neighbor</source>
        <translation>ニアレストネイバー</translation>
    </message>
    <message>
        <source>Show as tray icon</source>
        <translation>トレイアイコンとして表示</translation>
    </message>
    <message>
        <source>Enable to keep Brimlow as an icon in the system tray instead of a taskbar button.</source>
        <translation>有効にすると、Brimlow をタスクバーのボタンではなくシステムトレイのアイコンとして表示します。</translation>
    </message>
    <message>
        <source>Always show</source>
        <translation>常に表示</translation>
    </message>
    <message>
        <source>Show on mouse over</source>
        <translation>ホバーで表示</translation>
    </message>
    <message>
        <source>Show on mouse move</source>
        <translation>マウス移動で表示</translation>
    </message>
    <message>
        <source>Never show</source>
        <translation>表示しない</translation>
    </message>
    <message>
        <source>Title bar visibility</source>
        <translation>タイトルバーの表示</translation>
    </message>
    <message>
        <source>Set when to show the application top bar; always, only on mouse over, only when the cursor moves or never.</source>
        <translation>アプリケーションのトップバーを表示するタイミングを設定します：常に、ホバー時のみ、カーソルが動いたときのみ、表示しない。</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分</translation>
    </message>
    <message>
        <source>Install or uninstall file associations for .brw files for the current user. Provides icons and double click to open functionality for .brw files in the file manager. If previously installed associations are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>現在のユーザーに対して .brw ファイルのファイル関連付けをインストールまたはアンインストールします。ファイルマネージャーで .brw ファイルにアイコンが付き、ダブルクリックで開けるようになります。以前にインストールした関連付けが動作しない場合や、既定のインストールをこのバージョンの Brimlow に変更したい場合は、アンインストールしてから再度インストールしてみてください。</translation>
    </message>
    <message>
        <source>File manager thumbnails (.brw)</source>
        <translation>ファイルマネージャーのサムネイル (.brw)</translation>
    </message>
    <message>
        <source>Install or uninstall thumbnail support for .brw files from Brimlow 2.0 or newer in the file manager for the current user. If previously installed thumbnails are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>現在のユーザーに対して、Brimlow 2.0 以降の .brw ファイルのサムネイル表示をファイルマネージャーにインストールまたはアンインストールします。以前にインストールしたサムネイルが動作しない場合や、既定のインストールをこのバージョンの Brimlow に変更したい場合は、アンインストールしてから再度インストールしてみてください。</translation>
    </message>
</context>
<context>
    <name>SettingsFooterWidget</name>
    <message>
        <source>Restore to default</source>
        <translation>既定値に戻す</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>既定値に戻す</translation>
    </message>
    <message>
        <source>Import settings file.</source>
        <translation>設定ファイルをインポートします。</translation>
    </message>
    <message>
        <source>Export current settings.</source>
        <translation>現在の設定をエクスポートします。</translation>
    </message>
    <message>
        <source>This action can&apos;t be undone, consider exporting a backup first.</source>
        <translation>この操作は元に戻せません。先にバックアップをエクスポートすることを検討してください。</translation>
    </message>
    <message>
        <source>All</source>
        <translation>すべて</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>設定をインポート</translation>
    </message>
    <message>
        <source>Brimlow settings (*.ini)</source>
        <translation>Brimlow の設定 (*.ini)</translation>
    </message>
    <message>
        <source>Are you sure you want to import the settings from the selected settings file? All your current settings will be lost. Consider exporting your current settings as a backup first.</source>
        <translation>選択した設定ファイルから設定をインポートしてもよろしいですか？現在の設定はすべて失われます。先に現在の設定をバックアップとしてエクスポートすることを検討してください。</translation>
    </message>
    <message>
        <source>Brimlow settings - %0.ini</source>
        <translation>Brimlow settings - %0.ini</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>設定をエクスポート</translation>
    </message>
    <message>
        <source>Brimlow Settings (*.ini)</source>
        <translation>Brimlow の設定 (*.ini)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Import settings warning</source>
        <translation>設定のインポートの警告</translation>
    </message>
    <message>
        <source>Import and overwrite</source>
        <translation>インポートして上書き</translation>
    </message>
</context>
<context>
    <name>Slideshow</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>前へ</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>次へ</translation>
    </message>
    <message>
        <source>Play / Pause</source>
        <translation>再生 / 一時停止</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>スライドショー</translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>Browse for local file</source>
        <translation>ローカルファイルを参照</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>適用</translation>
    </message>
    <message>
        <source>Remove link</source>
        <translation>リンクを削除</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>文字色を選択</translation>
    </message>
    <message>
        <source>Select highlight color</source>
        <translation>蛍光ペン色を選択</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>フォントサイズ</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>フォント</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>リンクするファイルを選択</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>フォントスタイル</translation>
    </message>
    <message>
        <source>TextEdit</source>
        <translation>テキスト編集</translation>
    </message>
</context>
<context>
    <name>Toast</name>
    <message>
        <source>Details</source>
        <translation>詳細</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>再試行</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Tooltip</source>
        <translation>ツールチップ</translation>
    </message>
</context>
<context>
    <name>TransformCommand</name>
    <message>
        <source>Reached maximum size, please scale down your images.</source>
        <translation>最大サイズに達しました。画像を縮小してください。</translation>
    </message>
    <message>
        <source>Reached minimum size, please scale up your images.</source>
        <translation>最小サイズに達しました。画像を拡大してください。</translation>
    </message>
</context>
</TS>
