<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en">
<context>
    <name></name>
    <message>
        <source>%0</source>
        <translation>%0</translation>
    </message>
    <message>
        <source>The data stream has read corrupt data.</source>
        <translation>資料流讀取到損毀的資料。</translation>
    </message>
    <message>
        <source>The data stream has read past the end of the data.</source>
        <translation>資料流讀取超出了資料結尾。</translation>
    </message>
    <message>
        <source>The data stream cannot write to the underlying device.</source>
        <translation>資料流無法寫入底層裝置。</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Build: %0</source>
        <translation>組建：%0</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Version %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Changelog&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow is a simple and lightweight image viewer&lt;br /&gt;whose purpose is to display images without any&lt;br /&gt;distractions such as buttons or frames, while still&lt;br /&gt;providing the most common image transformation tools.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licenses&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;版本 %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;變更記錄&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow 是一款簡潔輕巧的圖片檢視器，&lt;br /&gt;旨在不受按鈕、邊框等干擾地顯示圖片，&lt;br /&gt;同時提供最常用的&lt;br /&gt;圖片變形工具。&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;授權條款&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>Action</name>
    <message>
        <source>Actions</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Pick color update</source>
        <translation>取色更新</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系統</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>移動視窗</translation>
    </message>
    <message>
        <source>Header move window</source>
        <translation>標題列移動視窗</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>調整視窗大小</translation>
    </message>
    <message>
        <source>Cursor update</source>
        <translation>游標更新</translation>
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
        <translation>開啟右鍵選單</translation>
    </message>
    <message>
        <source>Context menu condition update</source>
        <translation>右鍵選單條件更新</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>永遠置頂</translation>
    </message>
    <message>
        <source>Always on bottom</source>
        <translation>永遠置底</translation>
    </message>
    <message>
        <source>Always on top of...</source>
        <translation>永遠置頂於...</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Toggle grid</source>
        <translation>顯示/隱藏格線</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>貼齊格線</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>控制</translation>
    </message>
    <message>
        <source>Pan (while maximized)</source>
        <translation>平移（最大化時）</translation>
    </message>
    <message>
        <source>Pan (while locked)</source>
        <translation>平移（鎖定時）</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>平移</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>縮放</translation>
    </message>
    <message>
        <source>Show color code</source>
        <translation>顯示色碼</translation>
    </message>
    <message>
        <source>Show image coordinates</source>
        <translation>顯示圖片座標</translation>
    </message>
    <message>
        <source>Select items</source>
        <translation>選取項目</translation>
    </message>
    <message>
        <source>Continuous select</source>
        <translation>連續選取</translation>
    </message>
    <message>
        <source>Continuous deselect</source>
        <translation>連續取消選取</translation>
    </message>
    <message>
        <source>Move item</source>
        <translation>移動項目</translation>
    </message>
    <message>
        <source>Axis snapped move item</source>
        <translation>沿軸向移動項目</translation>
    </message>
    <message>
        <source>Neighbor snapped move item</source>
        <translation>貼齊相鄰項目移動</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋轉</translation>
    </message>
    <message>
        <source>Snapped rotate</source>
        <translation>貼齊旋轉</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>調整大小</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>翻轉</translation>
    </message>
    <message>
        <source>Transform gizmo</source>
        <translation>變形控制項</translation>
    </message>
    <message>
        <source>Snapped transform gizmo</source>
        <translation>貼齊變形控制項</translation>
    </message>
    <message>
        <source>Center transform gizmo</source>
        <translation>中心變形控制項</translation>
    </message>
    <message>
        <source>Individual transform gizmo</source>
        <translation>個別變形控制項</translation>
    </message>
    <message>
        <source>Change opacity</source>
        <translation>變更不透明度</translation>
    </message>
    <message>
        <source>Crop selection</source>
        <translation>裁切選取範圍</translation>
    </message>
    <message>
        <source>Pan cropping</source>
        <translation>裁切時平移</translation>
    </message>
    <message>
        <source>Zoom cropping</source>
        <translation>裁切時縮放</translation>
    </message>
    <message>
        <source>Transform gizmo move</source>
        <translation>變形控制項移動</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>復原</translation>
    </message>
    <message>
        <source>Focus image</source>
        <translation>聚焦圖片</translation>
    </message>
    <message>
        <source>Focus canvas</source>
        <translation>聚焦畫布</translation>
    </message>
    <message>
        <source>Focus next image</source>
        <translation>聚焦下一張圖片</translation>
    </message>
    <message>
        <source>Focus previous image</source>
        <translation>聚焦上一張圖片</translation>
    </message>
    <message>
        <source>Reset camera</source>
        <translation>重設視角</translation>
    </message>
    <message>
        <source>Reset camera zoom</source>
        <translation>重設視角縮放</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>灰階</translation>
    </message>
    <message>
        <source>Grayscale canvas</source>
        <translation>畫布灰階</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>便條</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>繪圖</translation>
    </message>
    <message>
        <source>Crop image</source>
        <translation>裁切圖片</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>組成群組</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>解散群組</translation>
    </message>
    <message>
        <source>Parent items</source>
        <translation>設為父層級</translation>
    </message>
    <message>
        <source>Optimize</source>
        <translation>最佳化</translation>
    </message>
    <message>
        <source>Optimize canvas</source>
        <translation>最佳化畫布</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>清除選取</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>最佳</translation>
    </message>
    <message>
        <source>Arrange optimal</source>
        <translation>最佳排列</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>依名稱</translation>
    </message>
    <message>
        <source>Arrange by name</source>
        <translation>依名稱排列</translation>
    </message>
    <message>
        <source>By path</source>
        <translation>依路徑</translation>
    </message>
    <message>
        <source>Arrange by path</source>
        <translation>依路徑排列</translation>
    </message>
    <message>
        <source>By order</source>
        <translation>依順序</translation>
    </message>
    <message>
        <source>Arrange by order</source>
        <translation>依順序排列</translation>
    </message>
    <message>
        <source>By addition</source>
        <translation>依加入時間</translation>
    </message>
    <message>
        <source>Arrange by addition</source>
        <translation>依加入時間排列</translation>
    </message>
    <message>
        <source>Randomly</source>
        <translation>隨機</translation>
    </message>
    <message>
        <source>Arrange randomly</source>
        <translation>隨機排列</translation>
    </message>
    <message>
        <source>Pack all and optimize</source>
        <translation>全部打包並最佳化</translation>
    </message>
    <message>
        <source>Flip image horizontally</source>
        <translation>水平翻轉圖片</translation>
    </message>
    <message>
        <source>Flip image vertically</source>
        <translation>垂直翻轉圖片</translation>
    </message>
    <message>
        <source>Reset cropping</source>
        <translation>重設裁切</translation>
    </message>
    <message>
        <source>Reset transform</source>
        <translation>重設變形</translation>
    </message>
    <message>
        <source>Toggle bilinear sampling</source>
        <translation>切換雙線性取樣</translation>
    </message>
    <message>
        <source>Toggle grayscale</source>
        <translation>切換灰階</translation>
    </message>
    <message>
        <source>Toggle locked</source>
        <translation>切換鎖定</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>Send to back</source>
        <translation>移到最下層</translation>
    </message>
    <message>
        <source>Send to front</source>
        <translation>移到最上層</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>靠左對齊</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>靠右對齊</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>頂端</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>頂端對齊</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底端</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>底端對齊</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>堆疊</translation>
    </message>
    <message>
        <source>Distribute horizontal</source>
        <translation>水平分佈</translation>
    </message>
    <message>
        <source>Distribute vertical</source>
        <translation>垂直分佈</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Normalize height</source>
        <translation>統一高度</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Normalize width</source>
        <translation>統一寬度</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Normalize size</source>
        <translation>統一尺寸</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面積</translation>
    </message>
    <message>
        <source>Normalize area</source>
        <translation>統一面積</translation>
    </message>
    <message>
        <source>Normalize scale</source>
        <translation>統一比例</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Edit item</source>
        <translation>編輯項目</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Open source</source>
        <translation>開啟來源</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>投影片放映</translation>
    </message>
    <message>
        <source>Slideshow selection</source>
        <translation>放映選取項目</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the Brimlow window is maximized and the &apos;Lock window while maximized&apos; setting is set.</source>
        <translation>與「平移」相同，但僅在 Brimlow 視窗最大化且啟用「最大化時鎖定視窗」設定時有效。</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the canvas is locked.</source>
        <translation>與「平移」相同，但僅在畫布鎖定時有效。</translation>
    </message>
    <message>
        <source>Move around inside the canvas area by holding down the shortcut buttons while moving the cursor.</source>
        <translation>按住快速鍵並移動游標，即可在畫布區域內四處移動。</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag the cursor left or right to zoom in and out inside the canvas.</source>
        <translation>按住快速鍵並左右拖曳游標，即可在畫布內放大和縮小。</translation>
    </message>
    <message>
        <source>Press and hold down the shortcut buttons anywhere in the Brimlow window to pick the color. RGB, HSV and HEX values will be shown in the info window and can be copied. When picking colors from an image inside Brimlow the image&apos;s opacity will be ignored.</source>
        <translation>在 Brimlow 視窗中任意位置按住快速鍵即可取色。RGB、HSV 和 HEX 值會顯示在資訊視窗中並可複製。從 Brimlow 內的圖片上取色時，會忽略圖片的不透明度。</translation>
    </message>
    <message>
        <source>Get info about the X and Y pixel coordinates in an image. 0, 0 is in the top left corner.</source>
        <translation>取得圖片中像素的 X 和 Y 座標。0, 0 位於左上角。</translation>
    </message>
    <message>
        <source>Deselect all items other than the item under the mouse cursor or the items inside a dragged out rectangle.</source>
        <translation>取消選取游標下的項目或拖曳出的矩形內項目以外的所有項目。</translation>
    </message>
    <message>
        <source>Add the item under the mouse cursor or all items inside a dragged out rectangle to the current selection.</source>
        <translation>將游標下的項目或拖曳出的矩形內所有項目加入目前的選取範圍。</translation>
    </message>
    <message>
        <source>Remove the item under the mouse cursor or all items inside a dragged out rectangle from the current selection.</source>
        <translation>將游標下的項目或拖曳出的矩形內所有項目從目前的選取範圍中移除。</translation>
    </message>
    <message>
        <source>Move the selected items by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>按住快速鍵並朝所需方向移動游標，即可移動選取的項目。</translation>
    </message>
    <message>
        <source>Constrain images to move in straight lines.</source>
        <translation>限制圖片沿直線移動。</translation>
    </message>
    <message>
        <source>Snap move images to the closest edges of other items.</source>
        <translation>移動圖片時貼齊其他項目最近的邊緣。</translation>
    </message>
    <message>
        <source>Resize an image or note, non-destructively. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>非破壞性地調整圖片或便條的大小。按住快速鍵並向左或向右拖曳圖片。</translation>
    </message>
    <message>
        <source>Rotate the selected items around the selection center by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>按住快速鍵並朝所需方向移動游標，即可圍繞選取範圍中心旋轉選取的項目。</translation>
    </message>
    <message>
        <source>Rotate the selected items to the nearest 45 degrees by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>按住快速鍵並朝所需方向移動游標，即可將選取的項目旋轉到最接近的 45 度。</translation>
    </message>
    <message>
        <source>Flip images manually by holding the shortcut buttons and dragging the cursor in the direction you want to flip them.</source>
        <translation>按住快速鍵並朝要翻轉的方向拖曳游標，即可手動翻轉圖片。</translation>
    </message>
    <message>
        <source>Adjust the opacity of the selected image. Hold the shortcut buttons and drag the cursor left or right to decrease or increase opacity.</source>
        <translation>調整選取圖片的不透明度。按住快速鍵並向左或向右拖曳游標以降低或提高不透明度。</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag out a rectangle with the cursor to crop inside the selection. The cropping is non-destructive.</source>
        <translation>按住快速鍵並用游標拖曳出一個矩形，即可裁切到選取範圍內。裁切是非破壞性的。</translation>
    </message>
    <message>
        <source>Move the image around inside the cropping area by holding down the shortcut buttons and then dragging the image around.</source>
        <translation>按住快速鍵後拖曳圖片，即可在裁切區域內移動圖片。</translation>
    </message>
    <message>
        <source>Zoom in and out inside the cropped area. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>在裁切區域內放大和縮小。按住快速鍵並向左或向右拖曳圖片。</translation>
    </message>
    <message>
        <source>Zoom in on selected images. Repeat to go back to previous view.</source>
        <translation>放大選取的圖片。再次執行可返回上一個檢視。</translation>
    </message>
    <message>
        <source>Adjust the view so the full canvas is visible.</source>
        <translation>調整檢視，使整個畫布可見。</translation>
    </message>
    <message>
        <source>Step to the next image in the order of the hierarchy.</source>
        <translation>依階層順序切換到下一張圖片。</translation>
    </message>
    <message>
        <source>Step to the previous image in the order of the hierarchy.</source>
        <translation>依階層順序切換到上一張圖片。</translation>
    </message>
    <message>
        <source>The camera will be reset to the default position (0, 0) in the window.</source>
        <translation>視角將重設到視窗中的預設位置 (0, 0)。</translation>
    </message>
    <message>
        <source>The view zoom will be reset to 100%.</source>
        <translation>檢視縮放將重設為 100%。</translation>
    </message>
    <message>
        <source>Turn everything on the canvas into grayscale.</source>
        <translation>將畫布上的所有內容變為灰階。</translation>
    </message>
    <message>
        <source>Zoom into the canvas by 10%.</source>
        <translation>將畫布放大 10%。</translation>
    </message>
    <message>
        <source>Zoom out from the canvas by 10%.</source>
        <translation>將畫布縮小 10%。</translation>
    </message>
    <message>
        <source>Create a note for writing text. Move, rotate and resize like images.</source>
        <translation>建立用於書寫文字的便條。可像圖片一樣移動、旋轉和調整大小。</translation>
    </message>
    <message>
        <source>Draw simple lines with a pen tool.</source>
        <translation>用畫筆工具繪製簡單線條。</translation>
    </message>
    <message>
        <source>Group the selected items.</source>
        <translation>將選取的項目組成群組。</translation>
    </message>
    <message>
        <source>Ungroup the selected items.</source>
        <translation>解散選取項目的群組。</translation>
    </message>
    <message>
        <source>Parent the selected items to the first selected item.</source>
        <translation>將選取的項目設為第一個選取項目的子項目。</translation>
    </message>
    <message>
        <source>Fit the canvas snugly around all the images on the board.</source>
        <translation>讓畫布緊貼板上所有圖片。</translation>
    </message>
    <message>
        <source>Deselect all selected images.</source>
        <translation>取消選取所有已選取的圖片。</translation>
    </message>
    <message>
        <source>Brimlow will try to pack everything to fit the current window size.</source>
        <translation>Brimlow 將嘗試緊密排列所有內容以符合目前視窗大小。</translation>
    </message>
    <message>
        <source>Arrange by name. Unnamed images will be ordered by file name.</source>
        <translation>依名稱排列。未命名的圖片依檔案名稱排序。</translation>
    </message>
    <message>
        <source>Arrange by file path.</source>
        <translation>依檔案路徑排列。</translation>
    </message>
    <message>
        <source>Arrange by hierarchy order.</source>
        <translation>依階層順序排列。</translation>
    </message>
    <message>
        <source>Arrange by order of time added to the scene.</source>
        <translation>依加入場景的時間順序排列。</translation>
    </message>
    <message>
        <source>Arrange selected items randomly.</source>
        <translation>隨機排列選取的項目。</translation>
    </message>
    <message>
        <source>Arrange all images for optimal space and then runs Optimize on the canvas.</source>
        <translation>以最佳空間排列所有圖片，然後對畫布執行「最佳化」。</translation>
    </message>
    <message>
        <source>Flip selection horizontally.</source>
        <translation>水平翻轉選取範圍。</translation>
    </message>
    <message>
        <source>Flip selection vertically.</source>
        <translation>垂直翻轉選取範圍。</translation>
    </message>
    <message>
        <source>Reset the cropping and restore the image to its original shape and size.</source>
        <translation>重設裁切，將圖片還原為原始形狀和大小。</translation>
    </message>
    <message>
        <source>Reset the size and rotation of an image.</source>
        <translation>重設圖片的大小和旋轉。</translation>
    </message>
    <message>
        <source>Switch pixel interpolation of selected images between nearest neighbor and bilinear filtering. Useful for displaying pixel art.</source>
        <translation>在最近鄰和雙線性濾波之間切換選取圖片的像素內插方式。適合顯示像素畫。</translation>
    </message>
    <message>
        <source>Make the selected images grayscale.</source>
        <translation>將選取的圖片變為灰階。</translation>
    </message>
    <message>
        <source>Lock or unlock the selected items. Locked items can&apos;t be selected for manipulation in the view but can be selected through the hierarchy.</source>
        <translation>鎖定或解鎖選取的項目。鎖定的項目無法在檢視中選取進行操作，但可以透過階層選取。</translation>
    </message>
    <message>
        <source>Read or edit a comment on the selected item.</source>
        <translation>閱讀或編輯選取項目的備註。</translation>
    </message>
    <message>
        <source>Place selection under everything else.</source>
        <translation>將選取範圍移到所有其他內容之下。</translation>
    </message>
    <message>
        <source>Place selection on top of everything else.</source>
        <translation>將選取範圍移到所有其他內容之上。</translation>
    </message>
    <message>
        <source>Delete selected images from the scene.</source>
        <translation>從場景中刪除選取的圖片。</translation>
    </message>
    <message>
        <source>Push selected images to the left.</source>
        <translation>將選取的圖片推到左側。</translation>
    </message>
    <message>
        <source>Push selected images to the right.</source>
        <translation>將選取的圖片推到右側。</translation>
    </message>
    <message>
        <source>Push selected images to the top.</source>
        <translation>將選取的圖片推到頂端。</translation>
    </message>
    <message>
        <source>Push selected images to the bottom.</source>
        <translation>將選取的圖片推到底端。</translation>
    </message>
    <message>
        <source>Stack selected images on top of each other in a pile in order of layering in the scene.</source>
        <translation>依場景中的圖層順序將選取的圖片堆疊在一起。</translation>
    </message>
    <message>
        <source>Place out selected objects in a horizontal row.</source>
        <translation>將選取的物件排成一列橫排。</translation>
    </message>
    <message>
        <source>Place out selected objects in a vertical row.</source>
        <translation>將選取的物件排成一欄直排。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same height, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>根據選取的尺寸來源（所有選取圖片的平均值或第一張選取的圖片），將選取範圍調整為相同高度。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same width, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>根據選取的尺寸來源（所有選取圖片的平均值或第一張選取的圖片），將選取範圍調整為相同寬度。</translation>
    </message>
    <message>
        <source>Resize all selected items so their largest sides have the same size, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>根據選取的尺寸來源（所有選取圖片的平均值或第一張選取的圖片），調整所有選取項目的大小，使其最長邊相同。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same area, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>根據選取的尺寸來源（所有選取圖片的平均值或第一張選取的圖片），將選取範圍調整為相同面積。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same scale, based on the average scale proportionate to the scene of the selected size source (average of all selected images or the first selected image).</source>
        <translation>根據選取尺寸來源（所有選取圖片的平均值或第一張選取的圖片）相對於場景的平均比例，將選取範圍調整為相同比例。</translation>
    </message>
    <message>
        <source>Start editing a selected item, such as a note or drawing.</source>
        <translation>開始編輯選取的項目，例如便條或繪圖。</translation>
    </message>
    <message>
        <source>Select everything in the scene.</source>
        <translation>選取場景中的所有內容。</translation>
    </message>
    <message>
        <source>Open the original location of an image, either locally on the computer or in the web browser.</source>
        <translation>開啟圖片的原始位置，可能是電腦上的本機位置，也可能在網頁瀏覽器中開啟。</translation>
    </message>
    <message>
        <source>Focus on an image in the selection for 10s (by default, can be changed in settings) before automatically moving to the next in line.</source>
        <translation>依序聚焦選取範圍中的每張圖片 10 秒（預設值，可在設定中變更），然後自動切換到下一張。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>命令面板</translation>
    </message>
    <message>
        <source>Show the command palette where you can search for and run all available commands.</source>
        <translation>顯示命令面板，可在其中搜尋並執行所有可用的命令。</translation>
    </message>
    <message>
        <source>Cancel progress</source>
        <translation>取消進度</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Open the help dialog.</source>
        <translation>開啟說明對話方塊。</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Hierarchy</source>
        <translation>階層</translation>
    </message>
    <message>
        <source>Show all items in the scene in a tree view.</source>
        <translation>以樹狀檢視顯示場景中的所有項目。</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>滑鼠穿透</translation>
    </message>
    <message>
        <source>Makes mouse clicks pass through Brimlow onto the application below. Together with Always on Top and setting Brimlow to semi-transparent this can, for example, be used to trace an image from Brimlow onto a painting program. To exit this mode, make sure Brimlow has focus by clicking on it in the taskbar/dock before using the shortcut.</source>
        <translation>讓滑鼠點按穿過 Brimlow 傳遞到下方的應用程式。搭配「永遠置頂」並將 Brimlow 設為半透明，可用於將 Brimlow 中的圖片描摹到繪圖程式中。要退出此模式，請先點按工作列/Dock 中的圖示讓 Brimlow 取得焦點，再使用快速鍵。</translation>
    </message>
    <message>
        <source>Overlay selection</source>
        <translation>疊加選取範圍</translation>
    </message>
    <message>
        <source>Every image will get an individual window and can be moved around separately. The background will be gone and the images will float on their own.</source>
        <translation>每張圖片會有個別的視窗，可以分別移動。背景會消失，圖片會獨立浮動。</translation>
    </message>
    <message>
        <source>Resize to selection</source>
        <translation>符合選取範圍</translation>
    </message>
    <message>
        <source>Resize the Brimlow window to fit selected images. If nothing is selected, resizes the Brimlow window to fit all images in the scene.</source>
        <translation>調整 Brimlow 視窗大小以符合選取的圖片。如果未選取任何內容，則調整視窗以符合場景中的所有圖片。</translation>
    </message>
    <message>
        <source>Lock window</source>
        <translation>鎖定視窗</translation>
    </message>
    <message>
        <source>Lock the Brimlow window in place so it cannot be accidentally moved.</source>
        <translation>將 Brimlow 視窗鎖定在原位，防止意外移動。</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>新增視窗</translation>
    </message>
    <message>
        <source>Open a new Brimlow window.</source>
        <translation>開啟一個新的 Brimlow 視窗。</translation>
    </message>
    <message>
        <source>Lock canvas</source>
        <translation>鎖定畫布</translation>
    </message>
    <message>
        <source>Lock everything on the canvas so items cannot be interacted with. Great when you don&apos;t want to accidentally move things around.</source>
        <translation>鎖定畫布上的所有內容，使項目無法互動。適合不想意外移動內容的時候。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Save the changes in your current file. Opens the Save as dialog if your scene isn&apos;t saved yet.</source>
        <translation>將變更儲存到目前的檔案。如果場景尚未儲存，則開啟「另存新檔」對話方塊。</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存新檔</translation>
    </message>
    <message>
        <source>Save your scene as a .brw file.</source>
        <translation>將場景另存為 .brw 檔案。</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>場景</translation>
    </message>
    <message>
        <source>Export the canvas area as a single image to the chosen location.</source>
        <translation>將畫布區域匯出為單張圖片到選擇的位置。</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>匯出場景</translation>
    </message>
    <message>
        <source>Selected as scene</source>
        <translation>選取範圍作為場景</translation>
    </message>
    <message>
        <source>Export the selected images as a single image to the chosen location.</source>
        <translation>將選取的圖片匯出為單張圖片到選擇的位置。</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>將選取範圍匯出為場景</translation>
    </message>
    <message>
        <source>All images</source>
        <translation>所有圖片</translation>
    </message>
    <message>
        <source>Export all images as separate images to the chosen location.</source>
        <translation>將所有圖片分別匯出為個別圖片到選擇的位置。</translation>
    </message>
    <message>
        <source>Export all images</source>
        <translation>匯出所有圖片</translation>
    </message>
    <message>
        <source>Selected images</source>
        <translation>選取的圖片</translation>
    </message>
    <message>
        <source>Export selected images as separate images to the chosen location.</source>
        <translation>將選取的圖片分別匯出為個別圖片到選擇的位置。</translation>
    </message>
    <message>
        <source>Export selected images</source>
        <translation>匯出選取的圖片</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Browse the computer and navigate to a previously saved Brimlow file to open it.</source>
        <translation>瀏覽電腦並找到先前儲存的 Brimlow 檔案以開啟。</translation>
    </message>
    <message>
        <source>Open scene location</source>
        <translation>開啟場景位置</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>開啟圖片</translation>
    </message>
    <message>
        <source>Browse to import images from your computer.</source>
        <translation>瀏覽電腦以匯入圖片。</translation>
    </message>
    <message>
        <source>New scene</source>
        <translation>新增場景</translation>
    </message>
    <message>
        <source>Reset the Brimlow canvas and clear any images. If there are images in the scene, an unsaved scene warning will pop up.</source>
        <translation>重設 Brimlow 畫布並清除所有圖片。如果場景中有圖片，會跳出未儲存場景的警告。</translation>
    </message>
    <message>
        <source>Increase application opacity</source>
        <translation>提高應用程式不透明度</translation>
    </message>
    <message>
        <source>Increase the transparency of the whole Brimlow application.</source>
        <translation>增加整個 Brimlow 應用程式的透明度。</translation>
    </message>
    <message>
        <source>Decrease application opacity</source>
        <translation>降低應用程式不透明度</translation>
    </message>
    <message>
        <source>Decrease the transparency of the whole Brimlow application.</source>
        <translation>降低整個 Brimlow 應用程式的透明度。</translation>
    </message>
    <message>
        <source>Simulate crash</source>
        <translation>模擬當機</translation>
    </message>
    <message>
        <source>Simulate assert</source>
        <translation>模擬斷言</translation>
    </message>
    <message>
        <source>Brimlow will go fullscreen. Toggle off or move the window to go back to windowed mode.</source>
        <translation>Brimlow 將進入全螢幕。關閉此項或移動視窗即可返回視窗模式。</translation>
    </message>
    <message>
        <source>Minimize window to taskbar/dock. Click the icon in the taskbar/dock to restore the Brimlow window.</source>
        <translation>將視窗最小化到工作列/Dock。點按工作列/Dock 中的圖示即可還原 Brimlow 視窗。</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will always stay on top of all other windows. Great for saving screen space!</source>
        <translation>啟用後，Brimlow 視窗將永遠位於所有其他視窗之上。非常節省螢幕空間！</translation>
    </message>
    <message>
        <source>Enable to make Brimlow show on top of a single application of your choice.</source>
        <translation>啟用後，Brimlow 將顯示在您選擇的某個應用程式之上。</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will stay below every other window.</source>
        <translation>啟用後，Brimlow 視窗將位於所有其他視窗之下。</translation>
    </message>
    <message>
        <source>Exit the Brimlow application.</source>
        <translation>結束 Brimlow 應用程式。</translation>
    </message>
    <message>
        <source>Press the shortcut buttons to open the menu containing all the tools.</source>
        <translation>按下快速鍵開啟包含所有工具的選單。</translation>
    </message>
    <message>
        <source>Move the Brimlow window by pressing the shortcut buttons while moving the cursor.</source>
        <translation>按住快速鍵並移動游標即可移動 Brimlow 視窗。</translation>
    </message>
    <message>
        <source>Grab a corner or side of the Brimlow window to resize the Brimlow window.</source>
        <translation>拖曳 Brimlow 視窗的角或邊即可調整視窗大小。</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>畫布</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>選取</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>排列</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>對齊</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>統一</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Copy text formatting</source>
        <translation>複製文字格式</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪下</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼上</translation>
    </message>
    <message>
        <source>Paste without formatting</source>
        <translation>貼上為純文字</translation>
    </message>
    <message>
        <source>Paste text formatting</source>
        <translation>貼上文字格式</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>畫筆</translation>
    </message>
    <message>
        <source>Select pen tool</source>
        <translation>選擇畫筆工具</translation>
    </message>
    <message>
        <source>Line tool</source>
        <translation>直線工具</translation>
    </message>
    <message>
        <source>Select line tool</source>
        <translation>選擇直線工具</translation>
    </message>
    <message>
        <source>Ellipse tool</source>
        <translation>橢圓工具</translation>
    </message>
    <message>
        <source>Select ellipse tool</source>
        <translation>選擇橢圓工具</translation>
    </message>
    <message>
        <source>Rectangle tool</source>
        <translation>矩形工具</translation>
    </message>
    <message>
        <source>Select rectangle tool</source>
        <translation>選擇矩形工具</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
    </message>
    <message>
        <source>Select eraser tool</source>
        <translation>選擇橡皮擦工具</translation>
    </message>
    <message>
        <source>Pen color</source>
        <translation>畫筆顏色</translation>
    </message>
    <message>
        <source>Pen width large</source>
        <translation>畫筆寬度：大</translation>
    </message>
    <message>
        <source>Pen width medium</source>
        <translation>畫筆寬度：中</translation>
    </message>
    <message>
        <source>Pen width small</source>
        <translation>畫筆寬度：小</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>實線</translation>
    </message>
    <message>
        <source>Pen style solid</source>
        <translation>畫筆樣式：實線</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>點線</translation>
    </message>
    <message>
        <source>Pen style dotted</source>
        <translation>畫筆樣式：點線</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>箭頭</translation>
    </message>
    <message>
        <source>Pen style arrow</source>
        <translation>畫筆樣式：箭頭</translation>
    </message>
    <message>
        <source>Cancel drawing</source>
        <translation>取消繪圖</translation>
    </message>
    <message>
        <source>Finish drawing shape</source>
        <translation>完成繪製形狀</translation>
    </message>
    <message>
        <source>Finish editing note</source>
        <translation>完成編輯便條</translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation>最近開啟</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>釘選</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>取消釘選</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>從最近使用中移除</translation>
    </message>
    <message>
        <source>Recent files settings</source>
        <translation>最近檔案設定</translation>
    </message>
    <message>
        <source>Unlock item</source>
        <translation>解鎖項目</translation>
    </message>
    <message>
        <source>Copy the current selection.</source>
        <translation>複製目前的選取範圍。</translation>
    </message>
    <message>
        <source>Copy as file</source>
        <translation>複製為檔案</translation>
    </message>
    <message>
        <source>Copy the current selection as a temporary PNG file for pasting into file-only applications, for example a file browser.</source>
        <translation>將目前的選取範圍複製為暫存 PNG 檔案，以便貼到只接受檔案的應用程式中，例如檔案管理員。</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>製作複本</translation>
    </message>
    <message>
        <source>Duplicate the current selection.</source>
        <translation>製作目前選取範圍的複本。</translation>
    </message>
    <message>
        <source>Cut out the current selection.</source>
        <translation>剪下目前的選取範圍。</translation>
    </message>
    <message>
        <source>Open most recent</source>
        <translation>開啟最近的檔案</translation>
    </message>
    <message>
        <source>Open the most recently opened Brimlow file.</source>
        <translation>開啟最近開啟的 Brimlow 檔案。</translation>
    </message>
    <message>
        <source>Manage images</source>
        <translation>管理圖片</translation>
    </message>
    <message>
        <source>Batch modify image resolution, image sizes, formats and the location of image data.</source>
        <translation>批次修改圖片解析度、圖片尺寸、格式以及圖片資料的儲存位置。</translation>
    </message>
    <message>
        <source>Relink missing images</source>
        <translation>重新連結遺失的圖片</translation>
    </message>
    <message>
        <source>If Embed local images is disabled and images cannot be found on disk, a question mark will be displayed instead of the images. If images are moved or renamed, they can be relinked. Use this shortcut or double-click on an image to choose the new sources.</source>
        <translation>如果停用了「將本機圖片內嵌至存檔」且在磁碟上找不到圖片，將顯示問號代替圖片。如果圖片被移動或重新命名，可以重新連結。使用此快速鍵或按兩下圖片來選擇新的來源。</translation>
    </message>
    <message>
        <source>Replace image</source>
        <translation>取代圖片</translation>
    </message>
    <message>
        <source>Replace a single image with another one selected from disk.</source>
        <translation>用從磁碟中選擇的另一張圖片取代單張圖片。</translation>
    </message>
    <message>
        <source>Grid none</source>
        <translation>無格線</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>線條格線</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>線條</translation>
    </message>
    <message>
        <source>Grid dots</source>
        <translation>點狀格線</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>點狀</translation>
    </message>
    <message>
        <source>Preset %0</source>
        <translation>預設 %0</translation>
    </message>
    <message>
        <source>Activate the color preset &apos;%0&apos; on the color settings page.</source>
        <translation>在顏色設定頁面上啟用顏色預設「%0」。</translation>
    </message>
    <message>
        <source>Title bar settings</source>
        <translation>標題列設定</translation>
    </message>
    <message>
        <source>%0 settings</source>
        <translation>%0設定</translation>
    </message>
    <message>
        <source>Open the %0 tab in the settings menu.</source>
        <translation>在設定選單中開啟「%0」分頁。</translation>
    </message>
    <message>
        <source>Show add popup menu</source>
        <translation>顯示新增選單</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>新增便條</translation>
    </message>
    <message>
        <source>Set opacity %0%</source>
        <translation>不透明度設為 %0%</translation>
    </message>
    <message>
        <source>%0%</source>
        <translation>%0%</translation>
    </message>
    <message>
        <source>Show opacity popup menu</source>
        <translation>顯示不透明度選單</translation>
    </message>
    <message>
        <source>Show organize menu</source>
        <translation>顯示整理選單</translation>
    </message>
    <message>
        <source>Show misc popup menu</source>
        <translation>顯示更多選單</translation>
    </message>
    <message>
        <source>Show lock popup menu</source>
        <translation>顯示鎖定選單</translation>
    </message>
    <message>
        <source>Enable to use the gizmo to crop the selected image. Hold %0 to lock the current aspect ratio, or %0 + %1 to lock it to a square.</source>
        <translation>啟用後可使用變形控制項裁切選取的圖片。按住 %0 鎖定目前長寬比，按住 %0 + %1 鎖定為正方形。</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>在檔案管理員中顯示</translation>
    </message>
    <message>
        <source>Shows the currently loaded scene in the file manager.</source>
        <translation>在檔案管理員中顯示目前載入的場景。</translation>
    </message>
</context>
<context>
    <name>AutoOptimizeRulesDialog</name>
    <message>
        <source>Rules</source>
        <translation>規則</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>新增規則</translation>
    </message>
    <message>
        <source>Delete all rules</source>
        <translation>刪除所有規則</translation>
    </message>
    <message>
        <source>&lt;p&gt;Configure rules to apply optimizations to imported images. Select a rule, its limit, and an action to take when the limit is exceeded.&lt;/p&gt;&lt;p&gt;Available actions:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Downscale&lt;/strong&gt;: When imported, an image will be scaled down to the given size. The original image will be stored in the save file. This reduces runtime resource use, but can increase loading times.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Convert&lt;/strong&gt;: If the given limit is exceeded, the image will be converted to either JPG or PNG depending on if it has an alpha channel. This saves disk space and reduces loading times if the original images are large. Combine with size limits to apply downscaling to the stored image data, reducing resource usage further. &lt;strong&gt;Does not apply to linked images.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Ask&lt;/strong&gt;: Display a prompt that asks to convert the imported image if it exceeds the given limit.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Available rules:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Width/Height/Area&lt;/strong&gt;:If the imported image exceeds the given limit, it will be downscaled to that limit, preserving its aspect ratio. If the action following the rule is set to Downscale, the original image, in its original size, will be stored in the save file.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;File size&lt;/strong&gt;: Converts the image to JPG or PNG if it exceeds the given file size limit.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Format&lt;/strong&gt;: A comma-separated list of format extensions that should always be converted to JPG or PNG on import. Use &apos;*&apos; to convert all formats.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;設定規則，對匯入的圖片進行最佳化。選擇一條規則、其限制值，以及超出限制時要執行的動作。&lt;/p&gt;&lt;p&gt;可用動作：&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;縮小&lt;/strong&gt;：匯入時，圖片會縮小到指定尺寸。原始圖片會保存在存檔中。這會減少執行時的資源用量，但可能增加載入時間。&lt;/li&gt;&lt;li&gt;&lt;strong&gt;轉換&lt;/strong&gt;：如果超出指定限制，圖片會依是否含有 Alpha 色版轉換為 JPG 或 PNG。如果原始圖片較大，這可以節省磁碟空間並縮短載入時間。與尺寸限制搭配使用，可對儲存的圖片資料進行縮小，進一步減少資源用量。&lt;strong&gt;不適用於連結的圖片。&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;詢問&lt;/strong&gt;：如果匯入的圖片超出指定限制，顯示提示詢問是否轉換。&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;可用規則：&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;寬度/高度/面積&lt;/strong&gt;：如果匯入的圖片超出指定限制，會在保持長寬比的情況下縮小到該限制。如果規則後的動作設為「縮小」，原始尺寸的原始圖片會保存在存檔中。&lt;/li&gt;&lt;li&gt;&lt;strong&gt;檔案大小&lt;/strong&gt;：如果圖片超出指定的檔案大小限制，將其轉換為 JPG 或 PNG。&lt;/li&gt;&lt;li&gt;&lt;strong&gt;格式&lt;/strong&gt;：以逗號分隔的格式副檔名清單，這些格式在匯入時一律轉換為 JPG 或 PNG。使用 &apos;*&apos; 轉換所有格式。&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>If</source>
        <translation>如果</translation>
    </message>
    <message>
        <source>then</source>
        <translation>則</translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation>刪除規則</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected rule?</source>
        <translation>確定要刪除選取的規則嗎？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all rules?</source>
        <translation>確定要刪除所有規則嗎？</translation>
    </message>
    <message>
        <source>This will overwrite any previously configured custom auto optimize rules.&lt;br&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>這將覆寫先前設定的所有自訂自動最佳化規則。&lt;br&gt;&lt;br&gt;要繼續嗎？</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>將選擇套用於此佇列</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>記住對日後檔案的選擇</translation>
    </message>
    <message>
        <source>%0 exceeds the set auto optimize limits, optimize to apply the following changes:</source>
        <translation>%0 超出了設定的自動最佳化限制，最佳化將套用以下變更：</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>格式：</translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation>尺寸：</translation>
    </message>
    <message>
        <source>By converting, the original image data is not saved in the save file.</source>
        <translation>轉換後，原始圖片資料不會保存在存檔中。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Delete rule warning</source>
        <translation>刪除規則警告</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Delete rules warning</source>
        <translation>刪除規則警告</translation>
    </message>
    <message>
        <source>Overwrite auto optimize rules</source>
        <translation>覆寫自動最佳化規則</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>Image exceeds auto optimize limit</source>
        <translation>圖片超出自動最佳化限制</translation>
    </message>
    <message>
        <source>Optimize image</source>
        <translation>最佳化圖片</translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation>保留原圖</translation>
    </message>
</context>
<context>
    <name>AutoSaveRecoveryDialog</name>
    <message>
        <source>Unknown (Locked) %0 (%1)</source>
        <translation>未知（已鎖定）%0 (%1)</translation>
    </message>
    <message>
        <source>This autosave is not available to read/write:</source>
        <translation>此自動儲存無法讀取/寫入：</translation>
    </message>
    <message>
        <source>Unknown (Corrupt) %0 (%1)</source>
        <translation>未知（已損毀）%0 (%1)</translation>
    </message>
    <message>
        <source>This autosave contains errors:</source>
        <translation>此自動儲存包含錯誤：</translation>
    </message>
    <message>
        <source>This autosave is older than the existing save file.</source>
        <translation>此自動儲存比現有的存檔更舊。</translation>
    </message>
    <message>
        <source>Unsaved %0 (%1)</source>
        <translation>未儲存 %0 (%1)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>The following files can be recovered from the autosave folder. Restore or discard them.</source>
        <translation>以下檔案可從自動儲存資料夾中還原。請還原或捨棄它們。</translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation>全部捨棄</translation>
    </message>
    <message>
        <source>The following file can be recovered from the autosave folder. Restore or discard it.</source>
        <translation>以下檔案可從自動儲存資料夾中還原。請還原或捨棄它。</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>捨棄</translation>
    </message>
    <message>
        <source>Are you sure you want to discard autosaves left over from previous sessions? You can not undo this action.</source>
        <translation>確定要捨棄先前工作階段遺留的自動儲存嗎？此動作無法復原。</translation>
    </message>
    <message>
        <source>Are you sure you want to restore this autosave that is older than the existing save file?</source>
        <translation>確定要還原這個比現有存檔更舊的自動儲存嗎？</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改時間</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Autosave recovery</source>
        <translation>自動儲存還原</translation>
    </message>
    <message>
        <source>Ask later</source>
        <translation>稍後詢問</translation>
    </message>
    <message>
        <source>Discard autosave warning</source>
        <translation>捨棄自動儲存警告</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Restore warning</source>
        <translation>還原警告</translation>
    </message>
    <message>
        <source>%0 (damaged pictures)</source>
        <translation>%0（圖片已損壞）</translation>
    </message>
    <message>
        <source>This autosave holds %0 damaged pictures of %1. A restore keeps the rest of the board and shows these as missing pictures:</source>
        <translation>此自動儲存的 %1 張圖片中有 %0 張已損壞。還原會保留畫板的其餘內容，並將這些圖片顯示為遺失的圖片：</translation>
    </message>
    <message>
        <source>%0 pictures of this autosave were stored without a checksum and cannot be checked:</source>
        <translation>此自動儲存中有 %0 張圖片在儲存時沒有校驗和，無法檢查：</translation>
    </message>
    <message>
        <source>%0 (Checking...)</source>
        <translation>%0（正在檢查...）</translation>
    </message>
    <message>
        <source>%0 (Checking... %1%)</source>
        <translation>%0（正在檢查... %1%）</translation>
    </message>
</context>
<context>
    <name>AutoUpdater</name>
    <message>
        <source>No address is configured for update checks.</source>
        <translation>未設定檢查更新的位址。</translation>
    </message>
    <message>
        <source>Refused to fetch update data from %0: only https addresses are used for updates.</source>
        <translation>已拒絕從 %0 取得更新資料：更新只使用 https 位址。</translation>
    </message>
    <message>
        <source>Brimlow updater</source>
        <translation>Brimlow 更新程式</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細資料</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The update server did not answer within %0 seconds.</source>
        <translation>更新伺服器未在 %0 秒內回應。</translation>
    </message>
    <message>
        <source>Latest version reported from the server: %0</source>
        <translation>伺服器回報的最新版本：%0</translation>
    </message>
    <message>
        <source>Incomplete update data received from the server.</source>
        <translation>從伺服器收到的更新資料不完整。</translation>
    </message>
    <message>
        <source>A new version is available: %0</source>
        <translation>有新版本可用：%0</translation>
    </message>
    <message>
        <source>Failed to load changelog. It can be found &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Reason: %1</source>
        <translation>無法載入變更記錄。可在&lt;a href=&quot;%0&quot;&gt;此處&lt;/a&gt;查看。&lt;br&gt;&lt;br&gt;原因：%1</translation>
    </message>
    <message>
        <source>No changes found, you can find the full changelog &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.</source>
        <translation>未發現變更，完整的變更記錄可在&lt;a href=&quot;%0&quot;&gt;此處&lt;/a&gt;查看。</translation>
    </message>
    <message>
        <source>Fetching update information</source>
        <translation>正在取得更新資訊</translation>
    </message>
    <message>
        <source>Loading changelog...</source>
        <translation>正在載入變更記錄...</translation>
    </message>
    <message>
        <source>Downloading new files</source>
        <translation>正在下載新檔案</translation>
    </message>
    <message>
        <source>Check &lt;a href=&quot;details&quot;&gt;details&lt;/a&gt; or try &lt;a href=&quot;download&quot;&gt;downloading&lt;/a&gt; Brimlow again.</source>
        <translation>請查看&lt;a href=&quot;details&quot;&gt;詳細資料&lt;/a&gt;或嘗試重新&lt;a href=&quot;download&quot;&gt;下載&lt;/a&gt; Brimlow。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>變更記錄</translation>
    </message>
    <message>
        <source>Refused to download update files from &quot;%0&quot;: only https addresses are used for updates.</source>
        <translation>已拒絕從「%0」下載更新檔案：更新只使用 https 位址。</translation>
    </message>
    <message>
        <source>The file is larger than %0.</source>
        <translation>檔案大於 %0。</translation>
    </message>
    <message>
        <source>Nothing to download.</source>
        <translation>沒有需要下載的內容。</translation>
    </message>
    <message>
        <source>%0 ended with exit code %1 instead of %2.</source>
        <translation>%0 以結束代碼 %1 結束，而非 %2。</translation>
    </message>
    <message>
        <source>Updating files</source>
        <translation>正在更新檔案</translation>
    </message>
    <message>
        <source>Finished updating</source>
        <translation>更新完成</translation>
    </message>
    <message>
        <source>Restart Brimlow</source>
        <translation>重新啟動 Brimlow</translation>
    </message>
    <message>
        <source>Closing processes</source>
        <translation>正在關閉處理程序</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重試</translation>
    </message>
    <message>
        <source>Files in use</source>
        <translation>使用中的檔案</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>The following processes need to be closed before continuing.&lt;br&gt;&lt;br&gt;Either close them manually and press Retry or press Continue to close them automatically.</source>
        <translation>繼續之前需要關閉下列處理程序。&lt;br&gt;&lt;br&gt;請手動關閉它們後按「重試」，或按「繼續」自動關閉它們。</translation>
    </message>
    <message>
        <source>The former %0 is kept at %1.</source>
        <translation>原本的 %0 保留在 %1。</translation>
    </message>
    <message>
        <source>Updates of this installation come from the system&apos;s package manager.</source>
        <translation>此安裝的更新由系統的套件管理員提供。</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>Update warning</source>
        <translation>更新警告</translation>
    </message>
    <message>
        <source>Multiple instances of Brimlow are running. Please close them before updating.</source>
        <translation>有多個 Brimlow 執行個體正在執行。請在更新前關閉它們。</translation>
    </message>
    <message>
        <source>Failed to start update process.</source>
        <translation>無法啟動更新處理程序。</translation>
    </message>
    <message>
        <source>Failed to load changelog.&lt;br&gt;&lt;br&gt;Reason: %0</source>
        <translation>無法載入變更記錄。&lt;br&gt;&lt;br&gt;原因：%0</translation>
    </message>
    <message>
        <source>No changes found.</source>
        <translation>未發現變更。</translation>
    </message>
    <message>
        <source>The server&apos;s reply is larger than %0.</source>
        <translation>伺服器的回覆超過 %0。</translation>
    </message>
</context>
<context>
    <name>BaseFrame</name>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>ColorCustomizer</name>
    <message>
        <source>Colors</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>目前</translation>
    </message>
    <message>
        <source>Select %0 color</source>
        <translation>選擇%0顏色</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>刪除預設</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the &apos;%0&apos; preset?</source>
        <translation>確定要刪除預設「%0」嗎？</translation>
    </message>
    <message>
        <source>Save to preset</source>
        <translation>儲存到預設</translation>
    </message>
    <message>
        <source>Select which preset to save the current color setup to:</source>
        <translation>選擇要儲存目前顏色設定的預設：</translation>
    </message>
    <message>
        <source>Theme presets</source>
        <translation>主題預設</translation>
    </message>
    <message>
        <source>Save current to preset</source>
        <translation>將目前設定儲存為預設</translation>
    </message>
</context>
<context>
    <name>ColorPickerButton</name>
    <message>
        <source>Click and hold down on the color picker button and drag to pick a color off the screen.</source>
        <translation>在取色按鈕上按住滑鼠並拖曳，即可從螢幕上取色。</translation>
    </message>
</context>
<context>
    <name>ColorSelector</name>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select color</source>
        <translation>選擇顏色</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
</context>
<context>
    <name>ColorValuesWidget</name>
    <message>
        <source>Copy HEX value to clipboard</source>
        <translation>複製 HEX 值到剪貼簿</translation>
    </message>
    <message>
        <source>Copy CSS value to clipboard</source>
        <translation>複製 CSS 值到剪貼簿</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>已複製到剪貼簿！</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Command Palette</source>
        <translation>命令面板</translation>
    </message>
</context>
<context>
    <name>CommentDialog</name>
    <message>
        <source>Comment</source>
        <translation>備註</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Comment %0</source>
        <translation>備註 %0</translation>
    </message>
    <message>
        <source>Comment warning</source>
        <translation>備註警告</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>捨棄</translation>
    </message>
    <message>
        <source>Are you sure you want to discard all changes?</source>
        <translation>確定要捨棄所有變更嗎？</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>不再顯示</translation>
    </message>
    <message>
        <source>Remember my choice</source>
        <translation>記住我的選擇</translation>
    </message>
    <message>
        <source>Save choice</source>
        <translation>儲存選擇</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CoordinatePickerDialog</name>
    <message>
        <source>Copied to clipboard!</source>
        <translation>已複製到剪貼簿！</translation>
    </message>
    <message>
        <source>Marked area</source>
        <translation>標記區域</translation>
    </message>
    <message>
        <source>Copy name</source>
        <translation>複製名稱</translation>
    </message>
    <message>
        <source>Copy source</source>
        <translation>複製來源</translation>
    </message>
    <message>
        <source>Copy origin</source>
        <translation>複製原點</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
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
        <translation>正在儲存複本</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>正在複製</translation>
    </message>
    <message>
        <source>The clipboard holds nothing that can be pasted.</source>
        <translation>剪貼簿中沒有可以貼上的內容。</translation>
    </message>
    <message>
        <source>Nothing could be read from the clipboard:
the program holding its contents handed over no data.
Try pasting again.</source>
        <translation>無法從剪貼簿讀取任何內容：
持有其內容的程式沒有交出任何資料。
請再試一次貼上。</translation>
    </message>
    <message>
        <source>The list of files on the clipboard is too long to arrive:
the program holding it did not hand it over within the %1 seconds a transfer is given.
Copy fewer files at a time; at most %2 can be pasted at once.</source>
        <translation>剪貼簿上的檔案清單太長，無法傳送：
持有它的程式未在傳送允許的 %1 秒內交出。
請一次複製較少的檔案；一次最多可貼上 %2 個。</translation>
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
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Default:</source>
        <translation>預設值：</translation>
    </message>
    <message>
        <source>%0 + Dbl click to restore default</source>
        <translation>%0 + 按兩下還原預設值</translation>
    </message>
    <message>
        <source>On</source>
        <translation>開</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>套用變更</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DownloadBuffer</name>
    <message>
        <source>The download is larger than %0 bytes.</source>
        <translation>下載內容大於 %0 位元組。</translation>
    </message>
</context>
<context>
    <name>Draw</name>
    <message>
        <source>Drawing</source>
        <translation>繪圖</translation>
    </message>
</context>
<context>
    <name>DrawToolbar</name>
    <message>
        <source>Hold %0 to aspect lock.</source>
        <translation>按住 %0 鎖定長寬比。</translation>
    </message>
    <message>
        <source>Pen width</source>
        <translation>畫筆寬度</translation>
    </message>
    <message>
        <source>Pen style</source>
        <translation>畫筆樣式</translation>
    </message>
    <message>
        <source>Drawing parented to %0.</source>
        <translation>繪圖已設為 %0 的子項目。</translation>
    </message>
    <message>
        <source>Hold %0 to draw horizontal or vertical lines.</source>
        <translation>按住 %0 繪製水平或垂直線。</translation>
    </message>
    <message>
        <source>Finish the line by pressing either %0, %1, or double click, or click the starting point to close the loop.&lt;br&gt;&lt;br&gt;Hold %2 to draw horizontal or vertical lines.</source>
        <translation>按 %0、%1 或按兩下完成線條，或點按起點封閉。&lt;br&gt;&lt;br&gt;按住 %2 繪製水平或垂直線。</translation>
    </message>
    <message>
        <source>Hold %0 when another tool is selected to temporarily switch to the eraser.</source>
        <translation>選擇其他工具時按住 %0 可暫時切換到橡皮擦。</translation>
    </message>
    <message>
        <source>Select pen color</source>
        <translation>選擇畫筆顏色</translation>
    </message>
</context>
<context>
    <name>EmptySceneWidget</name>
    <message>
        <source>Drag and drop images here</source>
        <translation>將圖片拖放到此處</translation>
    </message>
    <message>
        <source>or</source>
        <translation>或</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Copy error to clipboard</source>
        <translation>複製錯誤到剪貼簿</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>已複製到剪貼簿！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>Source not found.</source>
        <translation>找不到來源。</translation>
    </message>
    <message>
        <source>Access denied: %0</source>
        <translation>拒絕存取：%0</translation>
    </message>
    <message>
        <source>Failed to install file associations for .brw files.</source>
        <translation>無法為 .brw 檔案安裝檔案關聯。</translation>
    </message>
    <message>
        <source>Failed to uninstall file associations for .brw files. Running Brimlow as admin might solve this problem.</source>
        <translation>無法解除安裝 .brw 檔案的檔案關聯。以系統管理員身分執行 Brimlow 可能會解決此問題。</translation>
    </message>
    <message>
        <source>Could not open scene location.</source>
        <translation>無法開啟場景位置。</translation>
    </message>
    <message>
        <source>Failed flushing changes to disk.</source>
        <translation>無法將變更寫入磁碟。</translation>
    </message>
    <message>
        <source>Failed executing command line: %0</source>
        <translation>無法執行命令列：%0</translation>
    </message>
    <message>
        <source>Failed to restart Brimlow, please restart manually.</source>
        <translation>無法重新啟動 Brimlow，請手動重新啟動。</translation>
    </message>
    <message>
        <source>Failed to install thumbnail provider. A reinstall might solve this problem.</source>
        <translation>無法安裝縮圖提供者。重新安裝可能會解決此問題。</translation>
    </message>
    <message>
        <source>Missing thumbnail handler: %0</source>
        <translation>缺少縮圖處理常式：%0</translation>
    </message>
    <message>
        <source>Regsvr returned exit code %0.</source>
        <translation>Regsvr 傳回結束代碼 %0。</translation>
    </message>
    <message>
        <source>Failed to uninstall thumbnail provider. A reinstall might solve this problem.</source>
        <translation>無法解除安裝縮圖提供者。重新安裝可能會解決此問題。</translation>
    </message>
    <message>
        <source>Invalid resource.</source>
        <translation>無效的資源。</translation>
    </message>
    <message>
        <source>Failed adding note.</source>
        <translation>新增便條失敗。</translation>
    </message>
    <message>
        <source>Not enough images for slideshow.</source>
        <translation>圖片數量不足，無法放映投影片。</translation>
    </message>
    <message>
        <source>Could not open link.</source>
        <translation>無法開啟連結。</translation>
    </message>
    <message>
        <source>Could not open some sources.</source>
        <translation>無法開啟部分來源。</translation>
    </message>
    <message>
        <source>Failed adding group.</source>
        <translation>新增群組失敗。</translation>
    </message>
    <message>
        <source>Failed adding drawing.</source>
        <translation>新增繪圖失敗。</translation>
    </message>
    <message>
        <source>Failed loading image from file.</source>
        <translation>從檔案載入圖片失敗。</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>檔案不存在。</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image data.</source>
        <translation>從資料載入圖片失敗：圖片資料為空。</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image loaded.</source>
        <translation>從資料載入圖片失敗：載入的圖片為空。</translation>
    </message>
    <message>
        <source>Failed loading image from %0.</source>
        <translation>從 %0 載入圖片失敗。</translation>
    </message>
    <message>
        <source>Unrecognized image format. (%0)</source>
        <translation>無法辨識的圖片格式。(%0)</translation>
    </message>
    <message>
        <source>Failed writing %0 to disk.</source>
        <translation>將 %0 寫入磁碟失敗。</translation>
    </message>
    <message>
        <source>Failed writing image data to format %0.</source>
        <translation>將圖片資料寫入 %0 格式失敗。</translation>
    </message>
    <message>
        <source>No images found in folder.</source>
        <translation>資料夾中找不到圖片。</translation>
    </message>
    <message>
        <source>Failed opening image.</source>
        <translation>開啟圖片失敗。</translation>
    </message>
    <message>
        <source>Failed opening images.</source>
        <translation>開啟圖片失敗。</translation>
    </message>
    <message>
        <source>Performance mode &apos;Cache on disk&apos; failed to create a folder to store temporary image data. Falling back to the &apos;In memory&apos; performance mode.</source>
        <translation>效能模式「磁碟快取」無法建立用於存放暫存圖片資料的資料夾。將改用「記憶體」效能模式。</translation>
    </message>
    <message>
        <source>Tried to cache invalid image.</source>
        <translation>嘗試快取無效的圖片。</translation>
    </message>
    <message>
        <source>Tried to cache invalid movie.</source>
        <translation>嘗試快取無效的動畫。</translation>
    </message>
    <message>
        <source>File is not a movie.</source>
        <translation>檔案不是動畫。</translation>
    </message>
    <message>
        <source>Movie has too few frames.</source>
        <translation>動畫影格數過少。</translation>
    </message>
    <message>
        <source>Failed to discard stale autosaves.</source>
        <translation>無法捨棄過時的自動儲存。</translation>
    </message>
    <message>
        <source>Could not recover any images.</source>
        <translation>未能復原任何圖片。</translation>
    </message>
    <message>
        <source>Encountered error while trying to force open scene.</source>
        <translation>嘗試強制開啟場景時發生錯誤。</translation>
    </message>
    <message>
        <source>Some images could not be recovered.</source>
        <translation>部分圖片無法復原。</translation>
    </message>
    <message>
        <source>Recovered %0 images.</source>
        <translation>已復原 %0 張圖片。</translation>
    </message>
    <message>
        <source>Corrupt image data sections encountered in %0.</source>
        <translation>在 %0 中發現損毀的圖片資料區段。</translation>
    </message>
    <message>
        <source>Failed to clean up file.</source>
        <translation>清理檔案失敗。</translation>
    </message>
    <message>
        <source>Failed to load image metadata, the save file might be corrupt.</source>
        <translation>載入圖片中繼資料失敗，存檔可能已損毀。</translation>
    </message>
    <message>
        <source>Open failed.</source>
        <translation>開啟失敗。</translation>
    </message>
    <message>
        <source>Failed opening %0.</source>
        <translation>開啟 %0 失敗。</translation>
    </message>
    <message>
        <source>Failed to verify the integrity of the file to open.</source>
        <translation>無法驗證要開啟的檔案的完整性。</translation>
    </message>
    <message>
        <source>Failed to load image metadata.</source>
        <translation>載入圖片中繼資料失敗。</translation>
    </message>
    <message>
        <source>Failed to migrate file to latest save file format.</source>
        <translation>無法將檔案轉換為最新的存檔格式。</translation>
    </message>
    <message>
        <source>Could not open save file.</source>
        <translation>無法開啟存檔。</translation>
    </message>
    <message>
        <source>Failed to load previous scene state.</source>
        <translation>載入先前的場景狀態失敗。</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0), you are currently using Brimlow %1. Please update to be able to open it.</source>
        <translation>此 Brimlow 檔案來自較新版本的 Brimlow (%0)，您目前使用的是 Brimlow %1。請更新後再開啟。</translation>
    </message>
    <message>
        <source>The save file was saved with a newer version of Brimlow, please update to be able to open it.</source>
        <translation>此存檔由較新版本的 Brimlow 儲存，請更新後再開啟。</translation>
    </message>
    <message>
        <source>Unrecognized Brimlow save file.</source>
        <translation>無法辨識的 Brimlow 存檔。</translation>
    </message>
    <message>
        <source>Failed to update saved status of the temporary save file. All changes were saved successfully but upcoming changes might encounter issues unless this is resolved.</source>
        <translation>無法更新暫存存檔的儲存狀態。所有變更均已成功儲存，但除非解決此問題，後續變更可能會遇到問題。</translation>
    </message>
    <message>
        <source>The Brimlow file you are trying to open is corrupt and can not be opened.</source>
        <translation>您嘗試開啟的 Brimlow 檔案已損毀，無法開啟。</translation>
    </message>
    <message>
        <source>Corrupt metadata encountered in %0.</source>
        <translation>在 %0 中發現損毀的中繼資料。</translation>
    </message>
    <message>
        <source>Failed to recover data from %0.</source>
        <translation>無法從 %0 復原資料。</translation>
    </message>
    <message>
        <source>Recover failed.</source>
        <translation>復原失敗。</translation>
    </message>
    <message>
        <source>Failed to clean up file before saving.</source>
        <translation>儲存前清理檔案失敗。</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location. No existing file has been modified.</source>
        <translation>無法寫入存檔。請嘗試儲存到其他位置。現有檔案均未被修改。</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location.</source>
        <translation>無法寫入存檔。請嘗試儲存到其他位置。</translation>
    </message>
    <message>
        <source>Save failed.</source>
        <translation>儲存失敗。</translation>
    </message>
    <message>
        <source>Failed writing file header.</source>
        <translation>寫入檔案標頭失敗。</translation>
    </message>
    <message>
        <source>Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>磁碟「%1」上至少需要 %0。</translation>
    </message>
    <message>
        <source>Not enough space to save.</source>
        <translation>空間不足，無法儲存。</translation>
    </message>
    <message>
        <source>Could not open file for save.</source>
        <translation>無法開啟要儲存的檔案。</translation>
    </message>
    <message>
        <source>Failed writing thumbnail.</source>
        <translation>寫入縮圖失敗。</translation>
    </message>
    <message>
        <source>Failed to clean up after restoring previous autosave. You may be asked to restore this file again next time you start Brimlow until this issue is resolved.</source>
        <translation>還原先前的自動儲存後清理失敗。在此問題解決之前，下次啟動 Brimlow 時可能會再次要求您還原此檔案。</translation>
    </message>
    <message>
        <source>The last change failed to save to temporary storage and will not be included in this save operation until that issue is resolved.</source>
        <translation>上一次變更未能儲存到暫存區，在該問題解決之前，不會包含在本次儲存作業中。</translation>
    </message>
    <message>
        <source>Failed saving last change to memory, the following issue must be resolved before continuing.</source>
        <translation>無法將上一次變更儲存到記憶體，必須先解決以下問題才能繼續。</translation>
    </message>
    <message>
        <source>Database is locked, wait until it is unlocked and try again. Please report this issue to the Brimlow developers.</source>
        <translation>資料庫已鎖定，請等待解鎖後重試。請將此問題回報給 Brimlow 開發者。</translation>
    </message>
    <message>
        <source>Couldn&apos;t find anything to recover.</source>
        <translation>找不到可復原的內容。</translation>
    </message>
    <message>
        <source>Failed to open recovery file.</source>
        <translation>開啟復原檔案失敗。</translation>
    </message>
    <message>
        <source>Failed to operate on the temporary save file.</source>
        <translation>無法操作暫存存檔。</translation>
    </message>
    <message>
        <source>Failed to access the temporary save file, please resolve the following problems to be able to continue.</source>
        <translation>無法存取暫存存檔，請解決以下問題以便繼續。</translation>
    </message>
    <message>
        <source>Encountered an invalid file version: Version loaded: %0 from %1.</source>
        <translation>遇到無效的檔案版本：已載入版本 %0，來自 %1。</translation>
    </message>
    <message>
        <source>Failed copying some items.</source>
        <translation>複製部分項目失敗。</translation>
    </message>
    <message>
        <source>Failed to export some images.</source>
        <translation>匯出部分圖片失敗。</translation>
    </message>
    <message>
        <source>Failed to export images.</source>
        <translation>匯出圖片失敗。</translation>
    </message>
    <message>
        <source>Failed to export scene.</source>
        <translation>匯出場景失敗。</translation>
    </message>
    <message>
        <source>Failed duplicating some items.</source>
        <translation>製作部分項目的複本失敗。</translation>
    </message>
    <message>
        <source>Image modify operation encountered errors.</source>
        <translation>修改圖片時發生錯誤。</translation>
    </message>
    <message>
        <source>Relinking failed.</source>
        <translation>重新連結失敗。</translation>
    </message>
    <message>
        <source>Received paste data was invalid.</source>
        <translation>收到的貼上資料無效。</translation>
    </message>
    <message>
        <source>Encountered errors while pasting.</source>
        <translation>貼上時發生錯誤。</translation>
    </message>
    <message>
        <source>Encountered errors while sending paste data.</source>
        <translation>傳送貼上資料時發生錯誤。</translation>
    </message>
    <message>
        <source>Can&apos;t paste between Brimlow instances of different versions.</source>
        <translation>無法在不同版本的 Brimlow 執行個體之間貼上。</translation>
    </message>
    <message>
        <source>Unable to setup directory structure for update copy.</source>
        <translation>無法為更新複本建立目錄結構。</translation>
    </message>
    <message>
        <source>Unable to copy file to update space: %0 -&gt; %1</source>
        <translation>無法將檔案複製到更新空間：%0 -&gt; %1</translation>
    </message>
    <message>
        <source>Failed to copy update files.</source>
        <translation>複製更新檔案失敗。</translation>
    </message>
    <message>
        <source>Could not create temporary update directory.</source>
        <translation>無法建立暫存更新目錄。</translation>
    </message>
    <message>
        <source>Unable to restore file: %0 -&gt; %1</source>
        <translation>無法還原檔案：%0 -&gt; %1</translation>
    </message>
    <message>
        <source>Update failed, Brimlow might need to be reinstalled. Please report the following error to the developers:</source>
        <translation>更新失敗，可能需要重新安裝 Brimlow。請將以下錯誤回報給開發者：</translation>
    </message>
    <message>
        <source>Failed to download files.</source>
        <translation>下載檔案失敗。</translation>
    </message>
    <message>
        <source>Download of file %0 failed: %1</source>
        <translation>下載檔案 %0 失敗：%1</translation>
    </message>
    <message>
        <source>Failed to create path for downloaded file %0.</source>
        <translation>無法為下載的檔案 %0 建立路徑。</translation>
    </message>
    <message>
        <source>The server provided invalid file paths.</source>
        <translation>伺服器提供了無效的檔案路徑。</translation>
    </message>
    <message>
        <source>No files to download, all files are up to date.</source>
        <translation>沒有要下載的檔案，所有檔案均為最新。</translation>
    </message>
    <message>
        <source>There is not enough space on the disk for the temporary update files. Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>磁碟空間不足，無法存放暫存更新檔案。磁碟「%1」上至少需要 %0。</translation>
    </message>
    <message>
        <source>Failed closing processes. If the update fails try restarting the computer.</source>
        <translation>關閉處理程序失敗。如果更新失敗，請嘗試重新啟動電腦。</translation>
    </message>
    <message>
        <source>Failed to create space for update files.</source>
        <translation>無法為更新檔案建立空間。</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>更新已取消。</translation>
    </message>
    <message>
        <source>Failed to copy %0 to %1.</source>
        <translation>無法將 %0 複製到 %1。</translation>
    </message>
    <message>
        <source>Failed installing dependencies.</source>
        <translation>安裝相依元件失敗。</translation>
    </message>
    <message>
        <source>Failed to run dot_clean to merge extended file attributes.</source>
        <translation>執行 dot_clean 合併延伸檔案屬性失敗。</translation>
    </message>
    <message>
        <source>Failed to fetch version data.</source>
        <translation>取得版本資料失敗。</translation>
    </message>
    <message>
        <source>Failed to move %0 to %1.</source>
        <translation>無法將 %0 移動到 %1。</translation>
    </message>
    <message>
        <source>Failed to set file permissions for %0.</source>
        <translation>無法設定 %0 的檔案權限。</translation>
    </message>
    <message>
        <source>Update failed. Check details or try downloading Brimlow again.</source>
        <translation>更新失敗。請查看詳細資料或嘗試重新下載 Brimlow。</translation>
    </message>
    <message>
        <source>Sufficient permissions were not granted for file %0. Tried pkexec, gksudo, sudo -A... please install/configure one of them or manually download and install an updated package.</source>
        <translation>未取得檔案 %0 的足夠權限。已嘗試 pkexec、gksudo、sudo -A...請安裝/設定其中之一，或手動下載並安裝更新的套件。</translation>
    </message>
    <message>
        <source>Failed to create symbolic link for file %0.</source>
        <translation>無法為檔案 %0 建立符號連結。</translation>
    </message>
    <message>
        <source>Failed to create temporary directory structure for %0.</source>
        <translation>無法為 %0 建立暫存目錄結構。</translation>
    </message>
    <message>
        <source>Failed to write downloaded files.</source>
        <translation>寫入下載的檔案失敗。</translation>
    </message>
    <message>
        <source>Your version of Brimlow is up to date.</source>
        <translation>您的 Brimlow 已是最新版本。</translation>
    </message>
    <message>
        <source>Checksum of file %0 was %1, server said %2.</source>
        <translation>檔案 %0 的總和檢查碼為 %1，伺服器提供的是 %2。</translation>
    </message>
    <message>
        <source>Verification of downloaded files failed.</source>
        <translation>下載檔案驗證失敗。</translation>
    </message>
    <message>
        <source>The image is too large to load: %0 x %1 pixels.</source>
        <translation>圖片過大，無法載入：%0 x %1 像素。</translation>
    </message>
    <message>
        <source>Other images are being loaded: no room is left for this one now (%0 x %1 pixels). Try again once they are shown.</source>
        <translation>其他圖片正在載入：目前沒有空間載入此圖片（%0 x %1 像素）。請在它們顯示後再試一次。</translation>
    </message>
    <message>
        <source>Failed to save the log to %0: %1</source>
        <translation>無法將日誌儲存到 %0：%1</translation>
    </message>
    <message>
        <source>Not enough memory for an image of %0 x %1 pixels.</source>
        <translation>記憶體不足，無法容納 %0 x %1 像素的圖片。</translation>
    </message>
    <message>
        <source>%0 files hold at most %1 pixels a side.</source>
        <translation>%0 檔案每邊最多 %1 像素。</translation>
    </message>
    <message>
        <source>An image of %0 x %1 pixels is past the image library&apos;s limits for %2 files.</source>
        <translation>%0 x %1 像素的圖片超出了影像程式庫對 %2 檔案的限制。</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>Could not find the file manager process: %0</source>
        <translation>找不到檔案管理員處理程序：%0</translation>
    </message>
    <message>
        <source>This kind of %0 image cannot be shown: %1.</source>
        <translation>無法顯示這種 %0 影像：%1。</translation>
    </message>
    <message>
        <source>1-bit gray with alpha</source>
        <translation>帶 Alpha 通道的 1 位元灰階</translation>
    </message>
    <message>
        <source>OS/2 Huffman 1D compression</source>
        <translation>OS/2 Huffman 1D 壓縮</translation>
    </message>
    <message>
        <source>OS/2 RLE24 compression</source>
        <translation>OS/2 RLE24 壓縮</translation>
    </message>
    <message>
        <source>The image file is cut short: its pixels end before the picture does.</source>
        <translation>影像檔案不完整：像素資料在圖片結束之前就已中斷。</translation>
    </message>
    <message>
        <source>The image file is damaged: its header does not describe a picture that can be read.</source>
        <translation>影像檔案已損毀：其檔頭未描述可讀取的圖片。</translation>
    </message>
    <message>
        <source>Unrecognized image format. This kind of file cannot be opened as an image.</source>
        <translation>無法辨識的影像格式。此類檔案無法作為影像開啟。</translation>
    </message>
    <message>
        <source>Nothing is saved in place of %0: it is not a file but a folder, pipe, socket or device, and it is left as it is.</source>
        <translation>未在 %0 的位置儲存任何內容：它不是檔案，而是資料夾、管道、通訊端或裝置，保持原樣不變。</translation>
    </message>
    <message>
        <source>The naming template &quot;%0&quot; can not be used: it must name a file inside the chosen folder, so it may not contain &quot;/&quot; or &quot;\&quot;, nor be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>無法使用命名範本「%0」：它必須指定所選資料夾中的檔案，因此不能包含「/」或「\」，也不能是「.」或「..」。</translation>
    </message>
    <message>
        <source>deep data</source>
        <translation>深度資料</translation>
    </message>
    <message>
        <source>no colour channels</source>
        <translation>沒有色彩通道</translation>
    </message>
    <message>
        <source>CIELab colours</source>
        <translation>CIELab 色彩</translation>
    </message>
    <message>
        <source>e-sYCC colours</source>
        <translation>e-sYCC 色彩</translation>
    </message>
    <message>
        <source>colours of an unknown kind</source>
        <translation>未知類型的色彩</translation>
    </message>
    <message>
        <source>components that make no picture</source>
        <translation>無法組成影像的分量</translation>
    </message>
    <message>
        <source>uncompressed pictures</source>
        <translation>未壓縮的影像</translation>
    </message>
    <message>
        <source>floating-point pixels</source>
        <translation>浮點像素</translation>
    </message>
    <message>
        <source>16 bits a channel</source>
        <translation>每通道 16 位元</translation>
    </message>
    <message>
        <source>indexed colours</source>
        <translation>索引色彩</translation>
    </message>
    <message>
        <source>YUV pixels</source>
        <translation>YUV 像素</translation>
    </message>
    <message>
        <source>uncompressed layers</source>
        <translation>未壓縮的圖層</translation>
    </message>
    <message>
        <source>layers without transparency</source>
        <translation>沒有透明度的圖層</translation>
    </message>
    <message>
        <source>multichannel pictures</source>
        <translation>多通道影像</translation>
    </message>
    <message>
        <source>%1 compression</source>
        <translation>%1 壓縮</translation>
    </message>
    <message>
        <source>pictures coded as %1</source>
        <translation>以 %1 編碼的影像</translation>
    </message>
    <message>
        <source>pixel format %1</source>
        <translation>像素格式 %1</translation>
    </message>
    <message>
        <source>pixels of %1 bits</source>
        <translation>%1 位元的像素</translation>
    </message>
    <message>
        <source>%1 bits a channel</source>
        <translation>每通道 %1 位元</translation>
    </message>
    <message>
        <source>files of format version %1</source>
        <translation>格式版本為 %1 的檔案</translation>
    </message>
    <message>
        <source>more than %1 channels</source>
        <translation>超過 %1 個通道</translation>
    </message>
</context>
<context>
    <name>FeedbackToast</name>
    <message>
        <source>Hey! How&apos;s the Beta?</source>
        <translation>嘿！Beta 版用得如何？</translation>
    </message>
    <message>
        <source>Share your thoughts in a quick feedback survey. Your input is invaluable! ✨</source>
        <translation>歡迎參與簡短的意見調查，分享您的想法。您的意見非常寶貴！✨</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>知道了！</translation>
    </message>
    <message>
        <source>You can always provide feedback through the feedback button &lt;span&gt;☺&lt;/span&gt; in the title bar.</source>
        <translation>您隨時可以透過標題列中的意見回饋按鈕 &lt;span&gt;☺&lt;/span&gt; 提供意見。</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>意見回饋</translation>
    </message>
    <message>
        <source>Give feedback</source>
        <translation>提供意見</translation>
    </message>
    <message>
        <source>Maybe later</source>
        <translation>以後再說</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>不再詢問</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>Frame</name>
    <message>
        <source>Restore</source>
        <translation>還原</translation>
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
        <translation>已最大化</translation>
    </message>
    <message>
        <source>Maximize disabled</source>
        <translation>已取消最大化</translation>
    </message>
    <message>
        <source>Always on top enabled</source>
        <translation>已啟用永遠置頂</translation>
    </message>
    <message>
        <source>Always on top disabled</source>
        <translation>已關閉永遠置頂</translation>
    </message>
    <message>
        <source>Always on bottom enabled</source>
        <translation>已啟用永遠置底</translation>
    </message>
    <message>
        <source>Always on bottom disabled</source>
        <translation>已關閉永遠置底</translation>
    </message>
    <message>
        <source>Disable always on top</source>
        <translation>關閉永遠置頂</translation>
    </message>
    <message>
        <source>Disable always on top of %0</source>
        <translation>關閉置頂於 %0</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>永遠置頂</translation>
    </message>
    <message>
        <source>Click on a window to attach Brimlow</source>
        <translation>點按一個視窗以附加 Brimlow</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Always on top of %0</source>
        <translation>永遠置頂於 %0</translation>
    </message>
    <message>
        <source>Disabled always on top of %0</source>
        <translation>已關閉置頂於 %0</translation>
    </message>
</context>
<context>
    <name>GraphicsDrawItem</name>
    <message>
        <source>Drawing</source>
        <translation>繪圖</translation>
    </message>
</context>
<context>
    <name>GraphicsGroupItem</name>
    <message>
        <source>Group</source>
        <translation>群組</translation>
    </message>
</context>
<context>
    <name>GraphicsImageItem</name>
    <message>
        <source>Image</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>原點</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>影格</translation>
    </message>
    <message>
        <source>Resource locked</source>
        <translation>資源已鎖定</translation>
    </message>
    <message>
        <source>Missing image</source>
        <translation>遺失圖片</translation>
    </message>
    <message>
        <source>Double click to retry</source>
        <translation>按兩下重試</translation>
    </message>
    <message>
        <source>Double click to browse</source>
        <translation>按兩下瀏覽</translation>
    </message>
</context>
<context>
    <name>GraphicsItem</name>
    <message>
        <source>Item</source>
        <translation>項目</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>未命名</translation>
    </message>
</context>
<context>
    <name>GraphicsTextItem</name>
    <message>
        <source>Note</source>
        <translation>便條</translation>
    </message>
</context>
<context>
    <name>GraphicsView</name>
    <message>
        <source>Parented to %0.</source>
        <translation>已設為 %0 的子項目。</translation>
    </message>
    <message>
        <source>Item cannot be parented to its own child.</source>
        <translation>項目不能設為其自身子項目的子項目。</translation>
    </message>
    <message>
        <source>Already parented to %0.</source>
        <translation>已經是 %0 的子項目。</translation>
    </message>
    <message>
        <source>Note parented to %0.</source>
        <translation>便條已設為 %0 的子項目。</translation>
    </message>
    <message>
        <source>You are about to open %0 image sources. Are you sure you want to continue?</source>
        <translation>您將要開啟 %0 個圖片來源。確定要繼續嗎？</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>選擇要連結的檔案</translation>
    </message>
    <message>
        <source>%0 + Click to open</source>
        <translation>%0 + 按一下開啟</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open location</source>
        <translation>%0 + %1 + 按一下開啟位置</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open scene in a new window</source>
        <translation>%0 + %1 + 按一下在新視窗中開啟場景</translation>
    </message>
    <message>
        <source>Open source warning</source>
        <translation>開啟來源警告</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Group</source>
        <translation>群組</translation>
    </message>
    <message>
        <source>Group background color</source>
        <translation>群組背景顏色</translation>
    </message>
    <message>
        <source>Lock group</source>
        <translation>鎖定群組</translation>
    </message>
    <message>
        <source>When a group is locked, attempting to select anything inside it will select the group instead. &lt;b&gt;Double-click&lt;/b&gt; an item in a locked group to select items inside.</source>
        <translation>群組鎖定後，嘗試選取其中的任何內容都會改為選取該群組。在鎖定的群組中&lt;b&gt;按兩下&lt;/b&gt;項目即可選取群組內的項目。</translation>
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
        <translation>選擇背景顏色</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Controls&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For more in depth help refer to the &lt;a href=&quot;%0/handbook/%1&quot;&gt;handbook&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;These are Brimlow&apos;s most basic controls:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Move window&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Open menu&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Select images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;left click/drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Focus images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;double left click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoom to pointer&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll wheel&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pan Scene&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll click drag&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;To see all controls and set them yourself, check&lt;br&gt;out &lt;a href=&quot;:/keybinder&quot;&gt;keyboard shortcuts&lt;/a&gt; and the &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;default shortcuts&lt;/a&gt;&lt;br&gt;web page for more details.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Support&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For troubleshooting, please consult the &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;.&lt;br&gt;For additional help, submitting bug reports,&lt;br&gt;suggestions, or anything else you might&lt;br&gt;want to tell us, visit the &lt;a href=&quot;%0/forum&quot;&gt;forums&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;About Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;控制&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;更深入的說明請參閱&lt;a href=&quot;%0/handbook/%1&quot;&gt;手冊&lt;/a&gt;。&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;以下是 Brimlow 最基本的控制方式：&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;移動視窗&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;右鍵拖曳&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;開啟選單&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;按右鍵&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;選取圖片&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;按左鍵/拖曳&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;聚焦圖片&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;按兩下左鍵&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;以指標為中心縮放&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;捲動滾輪&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;平移場景&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;按住滾輪拖曳&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;要查看並自行設定所有控制方式，請參閱&lt;br&gt;&lt;a href=&quot;:/keybinder&quot;&gt;鍵盤快速鍵&lt;/a&gt;以及&lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;預設快速鍵&lt;/a&gt;&lt;br&gt;網頁了解更多詳情。&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;支援&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;如需疑難排解，請查閱&lt;a href=&quot;%0/support.php#faq&quot;&gt;常見問題&lt;/a&gt;。&lt;br&gt;如需更多協助、提交錯誤回報、&lt;br&gt;提出建議，或有任何其他&lt;br&gt;想告訴我們的內容，請造訪&lt;a href=&quot;%0/forum&quot;&gt;論壇&lt;/a&gt;。&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;關於 Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>ImageConvertRule</name>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面積</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>檔案大小</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>in</source>
        <translation>屬於</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>轉換</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>詢問</translation>
    </message>
</context>
<context>
    <name>ImageExportSettingsWidget</name>
    <message>
        <source>Export images</source>
        <translation>匯出圖片</translation>
    </message>
    <message>
        <source>Exporting with cropping is not supported when exporting to original format.</source>
        <translation>匯出為原始格式時不支援帶裁切匯出。</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation>編號</translation>
    </message>
    <message>
        <source>Scene name</source>
        <translation>場景名稱</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>場景</translation>
    </message>
</context>
<context>
    <name>ImageExporter</name>
    <message>
        <source>Rendering scene</source>
        <translation>正在轉譯場景</translation>
    </message>
    <message>
        <source>Exporting scene</source>
        <translation>正在匯出場景</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>場景</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Include:</source>
        <translation>包含：</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Export warning</source>
        <translation>匯出警告</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>取代</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%0 already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation>%0 已存在。&lt;br&gt;要取代它嗎？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>%0&lt;br&gt;Choose a smaller size or another format.</source>
        <translation>%0&lt;br&gt;請選擇較小的尺寸或其他格式。</translation>
    </message>
    <message>
        <source>Exporting images</source>
        <translation>正在匯出圖片</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>匯出圖片</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Opening images</source>
        <translation>正在開啟圖片</translation>
    </message>
    <message>
        <source>Nothing was loaded: the list names %1 files or addresses.
At most %2 can be loaded at once.</source>
        <translation>未載入任何內容：清單包含 %1 個檔案或位址。
一次最多可載入 %2 個。</translation>
    </message>
    <message>
        <source>A board opens by itself: %1 was opened, and these files given with it were not:</source>
        <translation>畫板只能單獨開啟：已開啟 %1，與它一同給出的這些檔案未開啟：</translation>
    </message>
</context>
<context>
    <name>ImageManagementDialog</name>
    <message>
        <source>Manage images</source>
        <translation>管理圖片</translation>
    </message>
    <message>
        <source>Change image resolutions</source>
        <translation>變更圖片解析度</translation>
    </message>
    <message>
        <source>Downscale or disable downscaling for selected images. Downscaling is applied in runtime only, to improve performance and reduce memory usage, without altering the original image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>縮小選取的圖片或取消其縮小。縮小僅在執行時生效，用於提升效能並減少記憶體用量，不會修改原始圖片資料。要使解析度變更永久生效並減少檔案大小，請同時啟用縮小和「最佳化圖片」。</translation>
    </message>
    <message>
        <source>Optimize images</source>
        <translation>最佳化圖片</translation>
    </message>
    <message>
        <source>Optimize images by changing image formats and choosing to discard cropped pixels. Optimizing alters the original image data to improve saving and loading performance, and to reduce save file size.</source>
        <translation>透過變更圖片格式並選擇是否捨棄裁切掉的像素來最佳化圖片。最佳化會修改原始圖片資料，以提升儲存和載入效能，並減少存檔大小。</translation>
    </message>
    <message>
        <source>Any downscaling the image has will be made permanent. Disable downscaling first to keep the original size.</source>
        <translation>圖片現有的縮小都將永久生效。要保留原始尺寸，請先取消縮小。</translation>
    </message>
    <message>
        <source>Change image locations</source>
        <translation>變更圖片位置</translation>
    </message>
    <message>
        <source>Change where image data is stored. Embedded images&apos; data is stored in the save file, while linked images reference separate files on disk. To change the default storage method see the setting &quot;Embed local images in save file&quot;.</source>
        <translation>變更圖片資料的儲存位置。內嵌圖片的資料儲存在存檔中，連結圖片則參照磁碟上的個別檔案。要變更預設儲存方式，請參閱設定「將本機圖片內嵌至存檔」。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Image resolution</source>
        <translation>圖片解析度</translation>
    </message>
    <message>
        <source>Downscale images that exceed the set maximum dimensions or disable any existing downscaling.&lt;br&gt;&lt;br&gt;Downscaling does not alter image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>縮小超出設定最大尺寸的圖片，或取消現有的縮小。&lt;br&gt;&lt;br&gt;縮小不會修改圖片資料。要使解析度變更永久生效並減少檔案大小，請同時啟用縮小和「最佳化圖片」。</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>最大寬度</translation>
    </message>
    <message>
        <source>Images that exceed the set width will be downscaled.</source>
        <translation>超出設定寬度的圖片將被縮小。</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>最大高度</translation>
    </message>
    <message>
        <source>Images that exceed the set height will be downscaled.</source>
        <translation>超出設定高度的圖片將被縮小。</translation>
    </message>
    <message>
        <source>Discard cropped data</source>
        <translation>捨棄裁切資料</translation>
    </message>
    <message>
        <source>Cropped pixels will be deleted/discarded from cropped images.</source>
        <translation>裁切掉的像素將從裁切後的圖片中刪除/捨棄。</translation>
    </message>
    <message>
        <source>Image data location</source>
        <translation>圖片資料位置</translation>
    </message>
    <message>
        <source>&lt;b&gt;Link&lt;/b&gt; stores image data at an external location and reference them from the save file. Will export all previously embedded images and/or change location of already linked images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Embed&lt;/b&gt; stores image data directly within the save file. Will embed any previously linked images.</source>
        <translation>&lt;b&gt;連結&lt;/b&gt;將圖片資料儲存在外部位置，並在存檔中參照。將匯出所有先前內嵌的圖片，和/或變更已連結圖片的位置。&lt;br&gt;&lt;br&gt;&lt;b&gt;內嵌&lt;/b&gt;將圖片資料直接儲存在存檔中。將內嵌所有先前連結的圖片。</translation>
    </message>
    <message>
        <source>Relink already linked images</source>
        <translation>重新連結已連結的圖片</translation>
    </message>
    <message>
        <source>If an image is linked, selecting this option will create a new copy at the chosen location and update the link accordingly.</source>
        <translation>如果圖片是連結的，選擇此項將在選擇的位置建立新複本並相應地更新連結。</translation>
    </message>
    <message>
        <source>Link to existing sources</source>
        <translation>連結到現有來源</translation>
    </message>
    <message>
        <source>If an embedded images&apos; source exists on a local disk, link to that instead of exporting the embedded image to the save location.</source>
        <translation>如果內嵌圖片的來源存在於本機磁碟上，則連結到該來源，而不是將內嵌圖片匯出到儲存位置。</translation>
    </message>
    <message>
        <source>Replace existing images</source>
        <translation>取代現有圖片</translation>
    </message>
    <message>
        <source>Choose whether to overwrite existing images at the destination or assign a unique name when exporting.</source>
        <translation>選擇匯出時是覆寫目的地的現有圖片，還是指定一個唯一名稱。</translation>
    </message>
    <message>
        <source>Invalid export directory, please select an existing location.</source>
        <translation>匯出目錄無效，請選擇一個已存在的位置。</translation>
    </message>
    <message>
        <source>Apply image modifications</source>
        <translation>套用圖片修改</translation>
    </message>
    <message numerus="yes">
        <source>Changes will be applied on %n image(s).</source>
        <translation>
            <numerusform>變更將套用於 %n 張圖片。</numerusform>
        </translation>
    </message>
    <message>
        <source>This change can&apos;t be undone.</source>
        <translation>此變更無法復原。</translation>
    </message>
    <message>
        <source>This feature is in beta and may be unstable, it&apos;s recommended to back up your scene before using the feature.</source>
        <translation>此功能處於測試階段，可能不穩定，建議在使用前備份場景。</translation>
    </message>
</context>
<context>
    <name>ImageManagementHandler</name>
    <message>
        <source>Images were modified successfully!</source>
        <translation>圖片修改成功！</translation>
    </message>
</context>
<context>
    <name>ImageManagementPreview</name>
    <message numerus="yes">
        <source>%n image(s) will be affected</source>
        <translation>
            <numerusform>將影響 %n 張圖片</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %0</source>
        <translation>已選取：%0</translation>
    </message>
    <message>
        <source>Images: %0</source>
        <translation>圖片：%0</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>No images will be affected by the selected settings.</source>
        <translation>選擇的設定不會影響任何圖片。</translation>
    </message>
    <message>
        <source>Original image file data will be altered due to Optimize image settings.</source>
        <translation>由於「最佳化圖片」設定，原始圖片檔案資料將被修改。</translation>
    </message>
    <message numerus="yes">
        <source>Used by %n item(s) in the scene.</source>
        <translation>
            <numerusform>場景中有 %n 個項目使用。</numerusform>
        </translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Discard crop data</source>
        <translation>捨棄裁切資料</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>舊</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新</translation>
    </message>
</context>
<context>
    <name>ImageModifier</name>
    <message>
        <source>Modifying images</source>
        <translation>正在修改圖片</translation>
    </message>
</context>
<context>
    <name>KeyBinder</name>
    <message>
        <source>Remove alias</source>
        <translation>移除別名</translation>
    </message>
    <message>
        <source>Add alias</source>
        <translation>新增別名</translation>
    </message>
    <message>
        <source>System global shortcut.</source>
        <translation>系統全域快速鍵。</translation>
    </message>
    <message>
        <source>Bind error</source>
        <translation>繫結錯誤</translation>
    </message>
    <message>
        <source>%0 can&apos;t be bound to left mouse button only. Doing this would impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>%0 不能只繫結到滑鼠左鍵。這樣做會影響您點按介面中的按鈕或輸入框等內容。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Bind warning</source>
        <translation>繫結警告</translation>
    </message>
    <message>
        <source>Are you sure you want to bind %0 to the left mouse button only? Doing this might impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>確定要將 %0 只繫結到滑鼠左鍵嗎？這樣做可能會影響您點按介面中的按鈕或輸入框等內容。</translation>
    </message>
    <message>
        <source>Bind</source>
        <translation>繫結</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind %0?</source>
        <translation>確定要解除繫結 %0 嗎？</translation>
    </message>
    <message>
        <source>Binding is already in use by:</source>
        <translation>該繫結已被以下項目使用：</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind them?</source>
        <translation>確定要解除它們的繫結嗎？</translation>
    </message>
    <message>
        <source>Unbind warning</source>
        <translation>解除繫結警告</translation>
    </message>
    <message>
        <source>Unbind</source>
        <translation>解除繫結</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the alias %0 from %1?</source>
        <translation>確定要從 %1 中移除別名 %0 嗎？</translation>
    </message>
    <message>
        <source>System global</source>
        <translation>系統全域</translation>
    </message>
    <message>
        <source>Makes the shortcut work no matter which application is currently in focus on your desktop.</source>
        <translation>無論桌面上目前哪個應用程式處於焦點，快速鍵都能生效。</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Mouse buttons</source>
        <translation>滑鼠按鍵</translation>
    </message>
    <message>
        <source>Mouse buttons can be used for both continuous and trigger actions. Extra mouse buttons can also be bound.</source>
        <translation>滑鼠按鍵可用於持續動作和觸發動作。也可以繫結額外的滑鼠按鍵。</translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation>鍵盤按鍵</translation>
    </message>
    <message>
        <source>Specifies which keyboard keys that needs to be pressed to trigger the action.&lt;br&gt;&lt;br&gt;For non-English letter keys Brimlow will try to figure out if it is a standard shortcut key or, if not, allow you to use that letter key when binding your shortcuts.</source>
        <translation>指定觸發該動作需要按下的鍵盤按鍵。&lt;br&gt;&lt;br&gt;對於非英文字母鍵，Brimlow 會嘗試判斷它是否為標準快速鍵；如果不是，則允許您在繫結快速鍵時使用該字母鍵。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Add alias for %0</source>
        <translation>為 %0 新增別名</translation>
    </message>
    <message>
        <source>Rebind %0</source>
        <translation>重新繫結 %0</translation>
    </message>
    <message>
        <source>Selected shortcut conflicts with a shortcut that you&apos;re currently editing. Assign a different shortcut or finish editing the previous shortcut first.</source>
        <translation>選擇的快速鍵與您正在編輯的快速鍵衝突。請指定其他快速鍵，或先完成編輯先前的快速鍵。</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Licenses</source>
        <translation>授權條款</translation>
    </message>
</context>
<context>
    <name>LicenseTabContent</name>
    <message>
        <source>Version: %0</source>
        <translation>版本：%0</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%0&quot;&gt;Website&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%0&quot;&gt;網站&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>Log</source>
        <translation>日誌</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>儲存日誌</translation>
    </message>
    <message>
        <source>Select log file name</source>
        <translation>選擇日誌檔案名稱</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>日誌檔案</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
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
        <translation>未命名</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before exiting?</source>
        <translation>目前場景中仍有未儲存的變更。結束前要儲存嗎？</translation>
    </message>
    <message>
        <source>Please wait, still loading...</source>
        <translation>請稍候，仍在載入...</translation>
    </message>
    <message>
        <source>Canvas locked</source>
        <translation>畫布已鎖定</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before clearing?</source>
        <translation>目前場景中仍有未儲存的變更。清除前要儲存嗎？</translation>
    </message>
    <message>
        <source>Canceling</source>
        <translation>正在取消</translation>
    </message>
    <message>
        <source>Disable this mode by giving the Brimlow window focus.</source>
        <translation>讓 Brimlow 視窗取得焦點即可關閉此模式。</translation>
    </message>
    <message>
        <source>The only way to disable this mode will be through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>關閉此模式的唯一方法是透過工作列縮圖按鈕或鍵盤快速鍵 (%0)。</translation>
    </message>
    <message>
        <source>Are you sure you want Brimlow to ignore mouse events?</source>
        <translation>確定要讓 Brimlow 忽略滑鼠事件嗎？</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>滑鼠穿透</translation>
    </message>
    <message>
        <source>Transparent to mouse enabled</source>
        <translation>已啟用滑鼠穿透</translation>
    </message>
    <message>
        <source>Transparent to mouse disabled</source>
        <translation>已關閉滑鼠穿透</translation>
    </message>
    <message>
        <source>Are you sure you want to enable Overlay mode?</source>
        <translation>確定要啟用疊加模式嗎？</translation>
    </message>
    <message>
        <source>To add images in Overlay Mode either drag drop onto existing images or use the open images action (%1)</source>
        <translation>要在疊加模式下加入圖片，可將其拖放到現有圖片上，或使用「開啟圖片」動作 (%1)</translation>
    </message>
    <message>
        <source>Disable this mode through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>可透過工作列縮圖按鈕或鍵盤快速鍵 (%0) 關閉此模式。</translation>
    </message>
    <message>
        <source>Overlay mode</source>
        <translation>疊加模式</translation>
    </message>
    <message>
        <source>Overlay mode enabled</source>
        <translation>已啟用疊加模式</translation>
    </message>
    <message>
        <source>Overlay mode disabled</source>
        <translation>已關閉疊加模式</translation>
    </message>
    <message>
        <source>Help improve Brimlow with data?</source>
        <translation>願意提供資料協助改進 Brimlow 嗎？</translation>
    </message>
    <message>
        <source>Don&apos;t allow</source>
        <translation>不允許</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>允許</translation>
    </message>
    <message>
        <source>Help us make Brimlow better by sending anonymous data and statistics about usage. No personal data or images will be sent. You can turn this off at any time in settings.</source>
        <translation>傳送匿名的使用資料和統計資訊，協助我們改進 Brimlow。不會傳送任何個人資料或圖片。您可以隨時在設定中關閉此功能。</translation>
    </message>
    <message>
        <source> Learn more.</source>
        <translation> 了解更多。</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>取代</translation>
    </message>
    <message>
        <source>Image already exists</source>
        <translation>圖片已存在</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>保留兩者</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>將選擇套用於此佇列</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>記住對日後檔案的選擇</translation>
    </message>
    <message>
        <source>A file named %0 already exists. Would you like to replace the existing image or keep both and rename the new image?</source>
        <translation>已存在名為 %0 的檔案。要取代現有圖片，還是保留兩者並重新命名新圖片？</translation>
    </message>
    <message>
        <source>Disable transparent to mouse mode</source>
        <translation>關閉滑鼠穿透模式</translation>
    </message>
    <message>
        <source>Enable transparent to mouse mode</source>
        <translation>啟用滑鼠穿透模式</translation>
    </message>
    <message>
        <source>Disable overlay mode</source>
        <translation>關閉疊加模式</translation>
    </message>
    <message>
        <source>Enable overlay mode</source>
        <translation>啟用疊加模式</translation>
    </message>
    <message>
        <source>Canvas locked, unlock with %0.</source>
        <translation>畫布已鎖定，使用 %0 解鎖。</translation>
    </message>
    <message>
        <source>Canvas locked, unlock through the context menu.</source>
        <translation>畫布已鎖定，可透過右鍵選單解鎖。</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Configure custom optimization rules.</source>
        <translation>設定自訂最佳化規則。</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>立即檢查</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>解除安裝</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安裝</translation>
    </message>
    <message>
        <source>View log</source>
        <translation>檢視日誌</translation>
    </message>
    <message>
        <source>Brimlow</source>
        <translation>Brimlow</translation>
    </message>
    <message>
        <source>Tray icon mode enabled!</source>
        <translation>已啟用系統匣圖示模式！</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before updating?</source>
        <translation>目前場景中仍有未儲存的變更。更新前要儲存嗎？</translation>
    </message>
    <message>
        <source>Window locked</source>
        <translation>視窗已鎖定</translation>
    </message>
    <message>
        <source>Window unlocked</source>
        <translation>視窗已解鎖</translation>
    </message>
    <message>
        <source>Canvas unlocked</source>
        <translation>畫布已解鎖</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>匯出成功！</translation>
    </message>
    <message>
        <source>Save successful!</source>
        <translation>儲存成功！</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>將選取範圍匯出為場景</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>匯出場景</translation>
    </message>
    <message>
        <source>Select location for temporary directory</source>
        <translation>選擇暫存目錄的位置</translation>
    </message>
    <message>
        <source>uninstall</source>
        <translation>解除安裝</translation>
    </message>
    <message>
        <source>install</source>
        <translation>安裝</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>安裝</translation>
    </message>
    <message>
        <source>uninstalled</source>
        <translation>解除安裝</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>正在檢查...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>This will %0 file associations for .brw files in the file manager. Are you sure?</source>
        <translation>這將%0檔案管理員中 .brw 檔案的檔案關聯。確定嗎？</translation>
    </message>
    <message>
        <source>Successfully %0 file associations. You might need to restart the file manager for this to take effect.</source>
        <translation>已成功%0檔案關聯。可能需要重新啟動檔案管理員才能生效。</translation>
    </message>
    <message>
        <source>This will %0 the thumbnail provider for .brw files in the file manager. Are you sure?</source>
        <translation>這將%0檔案管理員中 .brw 檔案的縮圖提供者。確定嗎？</translation>
    </message>
    <message>
        <source>There is no language &quot;%1&quot;: the texts are shown in English.</source>
        <translation>沒有名為「%1」的語言：文字以英文顯示。</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read.
It was kept as %2.
The settings start from their defaults.</source>
        <translation>無法讀取設定檔 %1。
它已保留為 %2。
設定將從預設值開始。</translation>
    </message>
    <message>
        <source>Some values in %1 did not fit.
These settings are back at their defaults:
%2</source>
        <translation>%1 中的部分值不符合要求。
以下設定已恢復為預設值：
%2</translation>
    </message>
    <message>
        <source>Nothing could be read from the drop:
the program it came from handed over no data.
Try dropping again.</source>
        <translation>無法從拖放中讀取任何內容：
拖出它的程式沒有交出任何資料。
請再拖放一次。</translation>
    </message>
    <message>
        <source>The command line sets settings that Brimlow does not have.
They were not written:
%1</source>
        <translation>命令列設定了 Brimlow 沒有的設定。
它們未被寫入：
%1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 key bindings for an action.
Only the first %2 are used for:
%3</source>
        <translation>%1 中一個動作的快速鍵超過 %2 個。
僅使用前 %2 個的動作：
%3</translation>
    </message>
</context>
<context>
    <name>NormalizeSourceWidgetAction</name>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>From first</source>
        <translation>以第一個為準</translation>
    </message>
</context>
<context>
    <name>Note</name>
    <message>
        <source>Text color</source>
        <translation>文字顏色</translation>
    </message>
    <message>
        <source>Text highlight color</source>
        <translation>文字醒目提示顏色</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗體</translation>
    </message>
    <message>
        <source>Toggle bold text</source>
        <translation>切換粗體</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜體</translation>
    </message>
    <message>
        <source>Toggle italic text</source>
        <translation>切換斜體</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>底線</translation>
    </message>
    <message>
        <source>Toggle text underline</source>
        <translation>切換底線</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>刪除線</translation>
    </message>
    <message>
        <source>Toggle text strikethrough</source>
        <translation>切換刪除線</translation>
    </message>
    <message>
        <source>Insert link</source>
        <translation>插入連結</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>項目符號清單</translation>
    </message>
    <message>
        <source>Toggle bulleted list</source>
        <translation>切換項目符號清單</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>編號清單</translation>
    </message>
    <message>
        <source>Toggle numbered list</source>
        <translation>切換編號清單</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>核取清單</translation>
    </message>
    <message>
        <source>Toggle checklist</source>
        <translation>切換核取清單</translation>
    </message>
    <message>
        <source>Increase indentation</source>
        <translation>增加縮排</translation>
    </message>
    <message>
        <source>Decrease indentation</source>
        <translation>減少縮排</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>靠左對齊</translation>
    </message>
    <message>
        <source>Align text left</source>
        <translation>文字靠左對齊</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>置中對齊</translation>
    </message>
    <message>
        <source>Align text center</source>
        <translation>文字置中對齊</translation>
    </message>
    <message>
        <source>Align justify</source>
        <translation>左右對齊</translation>
    </message>
    <message>
        <source>Align text justify</source>
        <translation>文字左右對齊</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>靠右對齊</translation>
    </message>
    <message>
        <source>Align text right</source>
        <translation>文字靠右對齊</translation>
    </message>
    <message>
        <source>Clear formatting</source>
        <translation>清除格式</translation>
    </message>
    <message>
        <source>Clear text formatting</source>
        <translation>清除文字格式</translation>
    </message>
    <message>
        <source>Type &apos;* &apos; to start a new bulleted list.</source>
        <translation>輸入 &apos;* &apos; 開始新的項目符號清單。</translation>
    </message>
    <message>
        <source>Type &apos;1. &apos; to start a new numbered list.</source>
        <translation>輸入 &apos;1. &apos; 開始新的編號清單。</translation>
    </message>
    <message>
        <source>Type &apos;[ ] &apos; to start a new checklist.</source>
        <translation>輸入 &apos;[ ] &apos; 開始新的核取清單。</translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation>放大字型</translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation>縮小字型</translation>
    </message>
    <message>
        <source>Select next font</source>
        <translation>選擇下一個字型</translation>
    </message>
    <message>
        <source>Select previous font</source>
        <translation>選擇上一個字型</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Text background color</source>
        <translation>文字背景顏色</translation>
    </message>
    <message>
        <source>Auto size</source>
        <translation>自動大小</translation>
    </message>
    <message>
        <source>Toggle note auto size</source>
        <translation>切換便條自動大小</translation>
    </message>
    <message>
        <source>Toggle style</source>
        <translation>切換樣式</translation>
    </message>
    <message>
        <source>Toggle note style</source>
        <translation>切換便條樣式</translation>
    </message>
    <message>
        <source>Multi Note</source>
        <translation>多個便條</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>便條</translation>
    </message>
</context>
<context>
    <name>NoteEditingToolbar</name>
    <message>
        <source>Nothing was pasted into the note: a note holds only text, and the clipboard holds none.
To paste a picture, finish editing the note and paste it onto the board.</source>
        <translation>沒有內容貼到便箋中：便箋只能容納文字，而剪貼簿中沒有文字。
要貼上圖片，請結束編輯便箋，然後將其貼到畫板上。</translation>
    </message>
</context>
<context>
    <name>NoteToolbar</name>
    <message>
        <source>Select highlight color</source>
        <translation>選擇醒目提示顏色</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>選擇背景顏色</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>選擇文字顏色</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>寬鬆</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>緊湊</translation>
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
        <translation>移到...</translation>
    </message>
    <message>
        <source>Arrange by...</source>
        <translation>排列方式...</translation>
    </message>
    <message>
        <source>Align...</source>
        <translation>對齊...</translation>
    </message>
    <message>
        <source>Distribute...</source>
        <translation>分佈...</translation>
    </message>
    <message>
        <source>Normalize...</source>
        <translation>統一...</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste warning</source>
        <translation>貼上警告</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼上</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>You are about to paste %0 characters into a note. This might significantly slow down performance. Are you sure you want to continue?</source>
        <translation>您將要在便條中貼上 %0 個字元。這可能會明顯降低效能。確定要繼續嗎？</translation>
    </message>
</context>
<context>
    <name>PasteLoader</name>
    <message>
        <source>Pasting</source>
        <translation>正在貼上</translation>
    </message>
    <message>
        <source>Sending paste data</source>
        <translation>正在傳送貼上資料</translation>
    </message>
</context>
<context>
    <name>PlatformHandler</name>
    <message>
        <source>Brimlow scene</source>
        <translation>Brimlow 場景</translation>
    </message>
    <message>
        <source>Open scene</source>
        <translation>開啟場景</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>開啟圖片</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>Play / Pause</source>
        <translation>播放/暫停</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>下一個影格</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>上一個影格</translation>
    </message>
    <message>
        <source>Show all frames</source>
        <translation>顯示所有影格</translation>
    </message>
    <message>
        <source>x%0</source>
        <translation>x%0</translation>
    </message>
    <message>
        <source>Playback speed x%0</source>
        <translation>播放速度 x%0</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>播放</translation>
    </message>
</context>
<context>
    <name>PlaybackToolbar</name>
    <message>
        <source>Frame</source>
        <translation>影格</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延遲</translation>
    </message>
</context>
<context>
    <name>ProgressWidget</name>
    <message>
        <source>Cancel load</source>
        <translation>取消載入</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the load operation?</source>
        <translation>確定要取消載入作業嗎？</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>正在載入</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>Edited %n second(s) ago</source>
        <translation>
            <numerusform>%n 秒前編輯</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n minute(s) ago</source>
        <translation>
            <numerusform>%n 分鐘前編輯</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n hour(s) ago</source>
        <translation>
            <numerusform>%n 小時前編輯</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n day(s) ago</source>
        <translation>
            <numerusform>%n 天前編輯</numerusform>
        </translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>取消釘選</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>釘選</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>匯出圖片</translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation>已內嵌</translation>
    </message>
</context>
<context>
    <name>RecentFilesHandler</name>
    <message>
        <source>Remove from the list of recent files?</source>
        <translation>要從最近檔案清單中移除嗎？</translation>
    </message>
</context>
<context>
    <name>RecentFilesWidget</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近</translation>
    </message>
    <message>
        <source>Unpin recent file warning</source>
        <translation>取消釘選最近檔案警告</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>取消釘選</translation>
    </message>
    <message>
        <source>Are you sure you want to unpin the selected file? Since it hasn&apos;t been loaded in a while it won&apos;t show up in recent files after unpinning.</source>
        <translation>確定要取消釘選選取的檔案嗎？由於它已有一段時間未載入，取消釘選後將不會出現在最近檔案中。</translation>
    </message>
    <message>
        <source>Remove recent file warning</source>
        <translation>移除最近檔案警告</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected file from the list of recent files?</source>
        <translation>確定要從最近檔案清單中移除選取的檔案嗎？</translation>
    </message>
</context>
<context>
    <name>RegularFileReader</name>
    <message>
        <source>Not a regular file.</source>
        <translation>不是一般檔案。</translation>
    </message>
    <message>
        <source>The file is too large (%0 bytes).</source>
        <translation>檔案過大（%0 位元組）。</translation>
    </message>
</context>
<context>
    <name>RelinkDialog</name>
    <message>
        <source>Missing external images</source>
        <translation>遺失的外部圖片</translation>
    </message>
    <message>
        <source>Some local images could not be opened. Re-link or replace them below.</source>
        <translation>部分本機圖片無法開啟。請在下方重新連結或取代它們。</translation>
    </message>
    <message>
        <source>You can double click missing images later to re-link them.</source>
        <translation>您可以稍後按兩下遺失的圖片來重新連結。</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>原因</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路徑</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>解決方式</translation>
    </message>
    <message>
        <source>Delete unresolved</source>
        <translation>刪除未解決項目</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Re-link folder</source>
        <translation>重新連結資料夾</translation>
    </message>
    <message>
        <source>Re-link</source>
        <translation>重新連結</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Delete unresolved warning</source>
        <translation>刪除未解決項目警告</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all unresolved missing images?&lt;br&gt;&lt;br&gt;If you keep them they can be re-linked at a later time.</source>
        <translation>確定要刪除所有未解決的遺失圖片嗎？&lt;br&gt;&lt;br&gt;如果保留，以後仍可重新連結。</translation>
    </message>
</context>
<context>
    <name>RelinkHandler</name>
    <message>
        <source>Relink %0</source>
        <translation>重新連結 %0</translation>
    </message>
    <message>
        <source>or %0</source>
        <translation>或 %0</translation>
    </message>
    <message>
        <source>or use the context menu</source>
        <translation>或使用右鍵選單</translation>
    </message>
    <message>
        <source>to open re-link window</source>
        <translation>開啟重新連結視窗</translation>
    </message>
    <message>
        <source>Replace %0</source>
        <translation>取代 %0</translation>
    </message>
</context>
<context>
    <name>RelinkTableDelegate</name>
    <message>
        <source>Re-linking...</source>
        <translation>正在重新連結...</translation>
    </message>
    <message>
        <source>Successfully re-linked!</source>
        <translation>重新連結成功！</translation>
    </message>
    <message>
        <source>Could not find image on disk.</source>
        <translation>在磁碟上找不到圖片。</translation>
    </message>
    <message>
        <source>Failed to open file: %0</source>
        <translation>無法開啟檔案：%0</translation>
    </message>
</context>
<context>
    <name>Relinker</name>
    <message>
        <source>Relinking image</source>
        <translation>正在重新連結圖片</translation>
    </message>
</context>
<context>
    <name>RemoveRecentDialog</name>
    <message>
        <source>Could not open file</source>
        <translation>無法開啟檔案</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>從最近使用中移除</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保留</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>File to overwrite is not writable: %0</source>
        <translation>要覆寫的檔案無法寫入：%0</translation>
    </message>
    <message>
        <source>Source file %0 does not exist.</source>
        <translation>來源檔案 %0 不存在。</translation>
    </message>
    <message>
        <source>Could not create temporary save file %0: %1</source>
        <translation>無法建立暫存存檔 %0：%1</translation>
    </message>
    <message>
        <source>Not enough free space on &apos;%0&apos;. Required: %1, available: %2.</source>
        <translation>「%0」上的可用空間不足。需要：%1，可用：%2。</translation>
    </message>
    <message>
        <source>Source file %0 can not be copied to %1: %2.</source>
        <translation>無法將來源檔案 %0 複製到 %1：%2。</translation>
    </message>
    <message>
        <source>Writing aborted by application.</source>
        <translation>寫入被應用程式中止。</translation>
    </message>
    <message>
        <source>Could not overwrite save file %0: %1</source>
        <translation>無法覆寫存檔 %0：%1</translation>
    </message>
    <message>
        <source>The copy ended early</source>
        <translation>複製提前結束</translation>
    </message>
    <message>
        <source>The name %0 holds bytes that are not valid UTF-8: Brimlow cannot write a file of that name. Choose another name.</source>
        <translation>名稱 %0 含有無效的 UTF-8 位元組：Brimlow 無法寫入該名稱的檔案。請選擇其他名稱。</translation>
    </message>
    <message>
        <source>%0 was saved, but the system could not confirm that it reached the disk: %1</source>
        <translation>%0 已儲存，但系統無法確認其已寫入磁碟：%1</translation>
    </message>
</context>
<context>
    <name>SaveFileLoader</name>
    <message>
        <source>Attempting to recover scene</source>
        <translation>正在嘗試復原場景</translation>
    </message>
    <message>
        <source>Opening scene</source>
        <translation>正在開啟場景</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0). Some features are unavailable until Brimlow is updated.</source>
        <translation>此 Brimlow 檔案來自較新版本的 Brimlow (%0)。在更新 Brimlow 之前，部分功能無法使用。</translation>
    </message>
    <message>
        <source>Saving scene</source>
        <translation>正在儲存場景</translation>
    </message>
    <message>
        <source>This might take longer than usual.</source>
        <translation>這可能比平常耗時更久。</translation>
    </message>
    <message>
        <source>A legacy scene file holds at most %0 items and %0 images.</source>
        <translation>舊版場景檔案最多容納 %0 個項目和 %0 張圖片。</translation>
    </message>
    <message>
        <source>Updating incorrect metadata...</source>
        <translation>正在更新錯誤的中繼資料...</translation>
    </message>
    <message>
        <source>Updating format information...</source>
        <translation>正在更新格式資訊...</translation>
    </message>
    <message>
        <source>Failed updating image data, trying to rebuild it...</source>
        <translation>更新圖片資料失敗，正在嘗試重建...</translation>
    </message>
    <message>
        <source>Scanning for images</source>
        <translation>正在掃描圖片</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>正在嘗試復原圖片</translation>
    </message>
    <message>
        <source>%0 and %1 more</source>
        <translation>%0 以及另外 %1 張</translation>
    </message>
    <message>
        <source>The restored board is not tied to %0, so that saving it does not replace that file. Save it under a new name.</source>
        <translation>還原的畫板不再關聯到 %0，因此儲存時不會取代該檔案。請以新名稱儲存。</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave are damaged: their bytes differ from what was stored. They show as missing pictures, to relink to a whole copy: %2.</source>
        <translation>此自動儲存的 %1 張圖片中有 %0 張已損壞：其資料與儲存時不同。它們顯示為遺失的圖片，可重新連結到完好的副本：%2。</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave were stored without a checksum and could not be checked: %2.</source>
        <translation>此自動儲存的 %1 張圖片中有 %0 張在儲存時沒有校驗和，無法檢查：%2。</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this board are damaged: their bytes differ from what the board recorded for them. Without anyone to answer whether to open it anyway, it is not opened: %2.</source>
        <translation>此畫板的 %1 張圖片中有 %0 張已損壞：其資料與畫板為其記錄的不同。由於無人回答是否仍要開啟，畫板未開啟：%2。</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow. Some features are unavailable until Brimlow is updated.</source>
        <translation>此 Brimlow 檔案來自較新版本的 Brimlow。在更新 Brimlow 之前，部分功能無法使用。</translation>
    </message>
    <message>
        <source>Checking pictures... %0%</source>
        <translation>正在檢查圖片... %0%</translation>
    </message>
</context>
<context>
    <name>SaveLoadHandler</name>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;save&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>確定要在關閉場景時自動&lt;b&gt;儲存&lt;/b&gt;未儲存的變更嗎？</translation>
    </message>
    <message>
        <source>Yes, always save</source>
        <translation>是，一律儲存</translation>
    </message>
    <message>
        <source>No, always ask</source>
        <translation>否，一律詢問</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>捨棄</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;discard&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>確定要在關閉場景時自動&lt;b&gt;捨棄&lt;/b&gt;未儲存的變更嗎？</translation>
    </message>
    <message>
        <source>Yes, always discard</source>
        <translation>是，一律捨棄</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Unsaved warning</source>
        <translation>未儲存警告</translation>
    </message>
    <message>
        <source>Legacy Brimlow scene</source>
        <translation>舊版 Brimlow 場景</translation>
    </message>
    <message>
        <source>Brimlow scene</source>
        <translation>Brimlow 場景</translation>
    </message>
    <message>
        <source>Save scene</source>
        <translation>儲存場景</translation>
    </message>
    <message>
        <source>Save warning</source>
        <translation>儲存警告</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>Legacy save format can be opened with older versions of Brimlow but might not support some newer features. Are you sure you want to continue?</source>
        <translation>舊版存檔格式可以用舊版本的 Brimlow 開啟，但可能不支援部分新功能。確定要繼續嗎？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>The file you are about to overwrite is write protected. Do you want to try to overwrite it anyway?</source>
        <translation>您要覆寫的檔案受防寫保護。仍要嘗試覆寫嗎？</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before loading?</source>
        <translation>目前場景中仍有未儲存的變更。載入前要儲存嗎？</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>External change detected</source>
        <translation>偵測到外部變更</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新載入</translation>
    </message>
    <message>
        <source>This scene has been changed externally, do you want to reload it?</source>
        <translation>此場景已在外部被變更，要重新載入嗎？</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存新檔</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it. Are you sure you want to overwrite it?</source>
        <translation>您要覆寫的檔案在您開啟後已在 Brimlow 之外被變更。確定要覆寫嗎？</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt (incorrect signature).</source>
        <translation>您嘗試開啟的檔案可能已損毀（簽章不正確）。</translation>
    </message>
    <message>
        <source>Brimlow can attempt to recover as much data as possible, do you want to continue?</source>
        <translation>Brimlow 可以嘗試復原盡可能多的資料，要繼續嗎？</translation>
    </message>
    <message>
        <source>Try to recover</source>
        <translation>嘗試復原</translation>
    </message>
    <message>
        <source>Load error</source>
        <translation>載入錯誤</translation>
    </message>
    <message>
        <source>Open anyway (unstable)</source>
        <translation>仍要開啟（不穩定）</translation>
    </message>
    <message>
        <source>What would you like to do?</source>
        <translation>您想要怎麼做？</translation>
    </message>
    <message>
        <source>Attempt to recover the image data by force loading only the images(notes and image positions will be lost).</source>
        <translation>透過僅強制載入圖片來嘗試復原圖片資料（便條和圖片位置將遺失）。</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>仍要開啟</translation>
    </message>
    <message>
        <source>(not recommended)</source>
        <translation>（不建議）</translation>
    </message>
    <message>
        <source>Might make Brimlow unstable, cause a crash or create a corrupt save file.</source>
        <translation>可能導致 Brimlow 不穩定、當機或產生損毀的存檔。</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt.</source>
        <translation>您嘗試開啟的檔案可能已損毀。</translation>
    </message>
    <message>
        <source>You are about to overwrite a file saved with a newer version of Brimlow (%0). This will discard any uses of new features in this scene, are you sure you want to overwrite it?</source>
        <translation>您將要覆寫由較新版本的 Brimlow (%0) 儲存的檔案。這將捨棄此場景中對新功能的所有使用，確定要覆寫嗎？</translation>
    </message>
    <message>
        <source>Convert to new format</source>
        <translation>轉換為新格式</translation>
    </message>
    <message>
        <source>Legacy save format</source>
        <translation>舊版存檔格式</translation>
    </message>
    <message>
        <source>Keep old format</source>
        <translation>保留舊格式</translation>
    </message>
    <message>
        <source>Remember my choice for this file</source>
        <translation>記住我對此檔案的選擇</translation>
    </message>
    <message>
        <source>This file was saved in an older version of Brimlow.</source>
        <translation>此檔案是用舊版本的 Brimlow 儲存的。</translation>
    </message>
    <message>
        <source>Convert to the new file format for:</source>
        <translation>轉換為新檔案格式可獲得：</translation>
    </message>
    <message>
        <source>Faster saving and loading</source>
        <translation>更快的儲存和載入</translation>
    </message>
    <message>
        <source>Less disk space usage</source>
        <translation>更少的磁碟空間用量</translation>
    </message>
    <message>
        <source>Original image file formats are kept (instead of png conversion)</source>
        <translation>保留原始圖片檔案格式（而不是轉換為 png）</translation>
    </message>
    <message>
        <source>Once converted, this scene can no longer be opened in older versions of Brimlow.</source>
        <translation>轉換後，此場景將無法再用舊版本的 Brimlow 開啟。</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it and is no longer recognized as a Brimlow scene. Are you sure you want to overwrite it?</source>
        <translation>您要覆寫的檔案在您開啟後已在 Brimlow 之外被變更，且不再被辨識為 Brimlow 場景。確定要覆寫嗎？</translation>
    </message>
    <message>
        <source>Open warning</source>
        <translation>開啟警告</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>The folder of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>此畫板所在的資料夾 %0 已不存在：它已被重新命名、移動或刪除。請選擇儲存畫板的位置。</translation>
    </message>
    <message>
        <source>The file of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>此畫板的檔案 %0 已不存在：它已被重新命名、移動或刪除。請選擇儲存畫板的位置。</translation>
    </message>
    <message>
        <source>Without anyone to answer whether to recover it, it is not opened.</source>
        <translation>由於無人回答是否要復原它，它未被開啟。</translation>
    </message>
</context>
<context>
    <name>SceneSerializerSqlite</name>
    <message>
        <source>Optimizing save file</source>
        <translation>正在最佳化存檔</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>正在嘗試復原圖片</translation>
    </message>
    <message>
        <source>Scanning file</source>
        <translation>正在掃描檔案</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Application opacity</source>
        <translation>應用程式不透明度</translation>
    </message>
    <message>
        <source>Globally adjust opacity of the window.</source>
        <translation>整體調整視窗的不透明度。</translation>
    </message>
    <message>
        <source>Rounded window corners</source>
        <translation>圓角視窗</translation>
    </message>
    <message>
        <source>Set window style on all windows except the main window.</source>
        <translation>套用於主視窗以外的所有視窗。</translation>
    </message>
    <message>
        <source>Application font</source>
        <translation>應用程式字型</translation>
    </message>
    <message>
        <source>Secondary background</source>
        <translation>次要背景</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>背景</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>邊框</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>選取範圍</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Text hover</source>
        <translation>滑鼠停留文字</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>Menu background</source>
        <translation>選單背景</translation>
    </message>
    <message>
        <source>Menu border</source>
        <translation>選單邊框</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>主色</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>次要</translation>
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
        <translation>危險</translation>
    </message>
    <message>
        <source>Input background</source>
        <translation>輸入框背景</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>淺色</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>玻璃</translation>
    </message>
    <message>
        <source>Custom1</source>
        <translation>自訂 1</translation>
    </message>
    <message>
        <source>Custom2</source>
        <translation>自訂 2</translation>
    </message>
    <message>
        <source>Custom3</source>
        <translation>自訂 3</translation>
    </message>
    <message>
        <source>Custom4</source>
        <translation>自訂 4</translation>
    </message>
    <message>
        <source>Toggle visibility and snapping to the grid.</source>
        <translation>切換格線的顯示和貼齊。</translation>
    </message>
    <message>
        <source>Enables precise placement in relation to the grid.</source>
        <translation>啟用相對於格線的精確放置。</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外觀</translation>
    </message>
    <message>
        <source>Item background</source>
        <translation>項目背景</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>格線</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>畫布</translation>
    </message>
    <message>
        <source>Canvas background</source>
        <translation>畫布背景</translation>
    </message>
    <message>
        <source>Auto optimize imported images</source>
        <translation>自動最佳化匯入的圖片</translation>
    </message>
    <message>
        <source>Automatically downscale or convert images when they are added to a scene to reduce resource usage, load times and file sizes. Select a preset in the drop down or define custom rules with the configure button.&lt;br&gt;&lt;br&gt;&lt;b&gt;Off&lt;/b&gt; don&apos;t optimize.&lt;br&gt;&lt;br&gt;&lt;b&gt;Large image warning&lt;/b&gt; shows a warning when an image larger than 20mb is loaded, and asks if it should be converted to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimize large images&lt;/b&gt; automatically converts images larger than 20mb to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Always optimize&lt;/b&gt; automatically converts all images to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Custom&lt;/b&gt; uses the rules configured with the configure button.&lt;br&gt;&lt;br&gt;Note that this setting only applies to images added to a scene. Images already in a scene are not affected by this setting, they can be managed with the manage images dialog instead.</source>
        <translation>在圖片加入場景時自動縮小或轉換圖片，以減少資源用量、載入時間和檔案大小。在下拉式清單中選擇預設，或使用設定按鈕定義自訂規則。&lt;br&gt;&lt;br&gt;&lt;b&gt;關閉&lt;/b&gt;：不進行最佳化。&lt;br&gt;&lt;br&gt;&lt;b&gt;大圖片警告&lt;/b&gt;：載入大於 20mb 的圖片時顯示警告，並詢問是否將其轉換為 JPG/PNG。&lt;br&gt;&lt;br&gt;&lt;b&gt;最佳化大圖片&lt;/b&gt;：自動將大於 20mb 的圖片轉換為 JPG/PNG。&lt;br&gt;&lt;br&gt;&lt;b&gt;一律最佳化&lt;/b&gt;：自動將所有圖片轉換為 JPG/PNG。&lt;br&gt;&lt;br&gt;&lt;b&gt;自訂&lt;/b&gt;：使用透過設定按鈕設定的規則。&lt;br&gt;&lt;br&gt;請注意，此設定僅適用於加入場景的圖片。場景中已有的圖片不受此設定影響，可改用「管理圖片」對話方塊進行管理。</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>時間間隔</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow.</source>
        <translation>調整投影片放映中每張圖片的顯示時間。</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Step order</source>
        <translation>播放順序</translation>
    </message>
    <message>
        <source>Set in which order images should be shown in the slideshow.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordered&lt;/b&gt; shows images in the order in the hierarchy view.&lt;br&gt;&lt;br&gt;&lt;b&gt;Shuffle&lt;/b&gt; will randomize the order, but make sure every image is shown once before looping.&lt;br&gt;&lt;br&gt;&lt;b&gt;Random&lt;/b&gt; shows images in a completely random order.</source>
        <translation>設定投影片放映中圖片的顯示順序。&lt;br&gt;&lt;br&gt;&lt;b&gt;依序&lt;/b&gt;：依階層檢視中的順序顯示圖片。&lt;br&gt;&lt;br&gt;&lt;b&gt;洗牌&lt;/b&gt;：隨機排列順序，但確保每張圖片在循環前都顯示一次。&lt;br&gt;&lt;br&gt;&lt;b&gt;隨機&lt;/b&gt;：以完全隨機的順序顯示圖片。</translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation>依序</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>洗牌</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>隨機</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>淡出</translation>
    </message>
    <message>
        <source>Set which part of the slideshow controls UI should fade out when inactive. Set to &lt;b&gt;Controls&lt;/b&gt; to keep the timer ring visible.</source>
        <translation>設定投影片放映控制介面中哪些部分在閒置時淡出。設為&lt;b&gt;控制項&lt;/b&gt;可保持計時圓環可見。</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>控制項</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Select all text on note edit</source>
        <translation>編輯便條時全選文字</translation>
    </message>
    <message>
        <source>Set whether double clicking on a note selects all text or only enters edit mode.</source>
        <translation>設定按兩下便條時是全選文字，還是僅進入編輯模式。</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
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
        <translation>啟動時顯示最近檔案</translation>
    </message>
    <message>
        <source>Toggle whether to show recently opened files and their thumbnails when no scene is open.</source>
        <translation>設定在未開啟場景時是否顯示最近開啟的檔案及其縮圖。</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>效能</translation>
    </message>
    <message>
        <source>Saving and loading</source>
        <translation>儲存和載入</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>圖片</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>鍵盤快速鍵</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系統</translation>
    </message>
    <message>
        <source>Temporary directory changes will only take effect after restarting Brimlow.</source>
        <translation>暫存目錄的變更將在重新啟動 Brimlow 後生效。</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>偏好設定</translation>
    </message>
    <message>
        <source>Restores all settings available in the settings dialog to default.</source>
        <translation>將設定對話方塊中的所有設定還原為預設值。</translation>
    </message>
    <message>
        <source>Warning dialogs</source>
        <translation>警告對話方塊</translation>
    </message>
    <message>
        <source>This will reset all &apos;don&apos;t show again&apos; and &apos;remember my choice&apos; checkboxes in warning dialogs.</source>
        <translation>這將重設警告對話方塊中所有「不再顯示」和「記住我的選擇」核取方塊。</translation>
    </message>
    <message>
        <source>Restores the default color theme and window appearance settings.</source>
        <translation>還原預設的色彩主題和視窗外觀設定。</translation>
    </message>
    <message>
        <source>Restores the default keyboard shortcuts.</source>
        <translation>還原預設的鍵盤快速鍵。</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>File association (.brw)</source>
        <translation>檔案關聯 (.brw)</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>日誌記錄</translation>
    </message>
    <message>
        <source>Drag and drop items into groups</source>
        <translation>將項目拖放到群組中</translation>
    </message>
    <message>
        <source>Enable or disable drag and drop to insert items into groups. When disabled, add items to groups via the Hierarchy view.</source>
        <translation>啟用或停用透過拖放將項目插入群組中。停用時，可透過階層檢視將項目加入群組。</translation>
    </message>
    <message>
        <source>Clipboard copy image max size</source>
        <translation>剪貼簿複製圖片最大尺寸</translation>
    </message>
    <message>
        <source>Limit clipboard copy image size to the set pixel limit to speed up copying and use less system resources.</source>
        <translation>將複製到剪貼簿的圖片尺寸限制在設定的像素上限內，以加快複製速度並減少系統資源用量。</translation>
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
        <translation>取消縮小</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Select which image format to convert the image to. Optimal will pick between JPG or PNG depending on the presence of an alpha channel.</source>
        <translation>選擇要將圖片轉換成的格式。「最佳」會依是否含有 Alpha 色版在 JPG 和 PNG 之間選擇。</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>最佳</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>連結</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>內嵌</translation>
    </message>
    <message>
        <source>Save location</source>
        <translation>儲存位置</translation>
    </message>
    <message>
        <source>Naming</source>
        <translation>命名</translation>
    </message>
    <message>
        <source>Specify a template to use for naming the exported images or create your own by using the following substitutions:&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - Original name&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - Sequence number&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - Sequence number with leading zeroes&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - Scene name&lt;br&gt;&lt;br&gt;An empty template will result in the original name.</source>
        <translation>指定用於命名匯出圖片的範本，或使用以下替代符號建立自己的範本：&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - 原始名稱&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - 序號&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - 含前導零的序號&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - 場景名稱&lt;br&gt;&lt;br&gt;範本為空時將使用原始名稱。</translation>
    </message>
    <message>
        <source>Set whether to include the canvas background or only render transparency where the exported images have transparency.</source>
        <translation>設定是包含畫布背景，還是僅在匯出圖片有透明區域的地方轉譯透明。</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>邊框</translation>
    </message>
    <message>
        <source>Set whether to include image borders or not.</source>
        <translation>設定是否包含圖片邊框。</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>子項目</translation>
    </message>
    <message>
        <source>Set whether to include unselected child items like drawings and notes when exporting the images.</source>
        <translation>設定匯出圖片時是否包含未選取的子項目，例如繪圖和便條。</translation>
    </message>
    <message>
        <source>Select which format to be used for the export. The original format option can only be used if the Export cropping option is disabled.</source>
        <translation>選擇匯出使用的格式。只有在停用「匯出裁切」選項時才能使用原始格式選項。</translation>
    </message>
    <message>
        <source>Export cropping</source>
        <translation>匯出裁切</translation>
    </message>
    <message>
        <source>Export only the currently cropped area.</source>
        <translation>僅匯出目前裁切的區域。</translation>
    </message>
    <message>
        <source>Number of recent opened files</source>
        <translation>最近開啟檔案數</translation>
    </message>
    <message>
        <source>Set the number of recently opened files under Open &gt; Open recent... in the right click menu.</source>
        <translation>設定右鍵選單中「開啟 &gt; 最近開啟...」下顯示的最近開啟檔案數量。</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>間隔</translation>
    </message>
    <message>
        <source>Set the interval for how often periodic saves occur, in minutes.</source>
        <translation>設定定期儲存的間隔時間，以分鐘為單位。</translation>
    </message>
    <message>
        <source>Enable periodic saving</source>
        <translation>啟用定期儲存</translation>
    </message>
    <message>
        <source>Enable to periodically save your current scene at set intervals, set in minutes.&lt;br&gt;&lt;br&gt;Use it to make sure the open .brw file is updated without manually saving. If the current scene is not saved yet, this does nothing. Any unsaved changes are always stored to a temporary file, so this setting is not needed to make sure no changes are lost.</source>
        <translation>啟用後依設定的間隔（以分鐘為單位）定期儲存目前場景。&lt;br&gt;&lt;br&gt;可用於確保已開啟的 .brw 檔案無需手動儲存即可保持更新。如果目前場景尚未儲存，則此項不起作用。所有未儲存的變更一律會存放到暫存檔案中，因此無需此設定也不會遺失任何變更。</translation>
    </message>
    <message>
        <source>Generate scene thumbnails</source>
        <translation>產生場景縮圖</translation>
    </message>
    <message>
        <source>Set whether to generate thumbnails when saving scenes. Disable this setting to speed up saving when using the No cache peformance mode.</source>
        <translation>設定儲存場景時是否產生縮圖。使用「無快取」效能模式時，停用此設定可加快儲存速度。</translation>
    </message>
    <message>
        <source>Ask every time</source>
        <translation>每次都詢問</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>捨棄</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Unsaved scene behavior</source>
        <translation>未儲存場景的處理方式</translation>
    </message>
    <message>
        <source>Set what to do when a scene with unsaved changes is closed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ask every time&lt;/b&gt; shows a dialog asking what to do.&lt;br&gt;&lt;br&gt;&lt;b&gt;Discard&lt;/b&gt; automatically discards any unsaved changes without asking.&lt;br&gt;&lt;br&gt;&lt;b&gt;Save&lt;/b&gt; automatically saves the scene if there are changes. If the scene is not yet saved, the unsaved warning dialog will be shown.&lt;br&gt;&lt;br&gt;If &quot;Remember my choice&quot; is checked in the unsaved warning dialog, this setting is changed.</source>
        <translation>設定關閉有未儲存變更的場景時的動作。&lt;br&gt;&lt;br&gt;&lt;b&gt;每次都詢問&lt;/b&gt;：顯示對話方塊詢問如何處理。&lt;br&gt;&lt;br&gt;&lt;b&gt;捨棄&lt;/b&gt;：不詢問，自動捨棄所有未儲存的變更。&lt;br&gt;&lt;br&gt;&lt;b&gt;儲存&lt;/b&gt;：如果有變更，則自動儲存場景。如果場景尚未儲存，將顯示未儲存警告對話方塊。&lt;br&gt;&lt;br&gt;如果在未儲存警告對話方塊中勾選了「記住我的選擇」，此設定將隨之變更。</translation>
    </message>
    <message>
        <source>kb</source>
        <translation>kb</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Large image warning</source>
        <translation>大圖片警告</translation>
    </message>
    <message>
        <source>Optimize large images</source>
        <translation>最佳化大圖片</translation>
    </message>
    <message>
        <source>Optimize all images</source>
        <translation>最佳化所有圖片</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>線條</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>點狀</translation>
    </message>
    <message>
        <source>Grid style</source>
        <translation>格線樣式</translation>
    </message>
    <message>
        <source>Changes the appearance of the grid. Choose between line grid and dot grid.</source>
        <translation>變更格線的外觀。可選擇線條格線或點狀格線。</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>貼齊格線</translation>
    </message>
    <message>
        <source>Manage current scene</source>
        <translation>管理目前場景</translation>
    </message>
    <message>
        <source>Manage the optimization and storage location settings for the existing images in the currently opened scene.</source>
        <translation>管理目前開啟的場景中現有圖片的最佳化和儲存位置設定。</translation>
    </message>
    <message>
        <source>Embed local images in save file</source>
        <translation>將本機圖片內嵌至存檔</translation>
    </message>
    <message>
        <source>Embedding images makes the Brimlow file portable, but the file size bigger since a copy of the image will be stored inside the save file.&lt;br&gt;&lt;br&gt;Linking images makes the Brimlow file lightweight but less portable. To move or share the file, the images will need to be moved along with it. If the save file can&apos;t find images in their original paths, it will also look for them in its own current folder and subfolders.</source>
        <translation>內嵌圖片可讓 Brimlow 檔案便於攜帶，但由於圖片複本會儲存在存檔中，檔案會更大。&lt;br&gt;&lt;br&gt;連結圖片可讓 Brimlow 檔案更輕巧，但不便攜帶。要移動或分享檔案，需要將圖片一起移動。如果存檔在原始路徑中找不到圖片，也會在其目前所在資料夾及子資料夾中尋找。</translation>
    </message>
    <message>
        <source>Default window mode</source>
        <translation>預設視窗模式</translation>
    </message>
    <message>
        <source>Set to enable a window mode directly when you start Brimlow. Choose between Overlay, Mouse transparency, both, or last used. Select Normal to open Brimlow without a mode enabled.</source>
        <translation>設定啟動 Brimlow 時直接啟用的視窗模式。可選擇疊加、滑鼠穿透、兩者或上次使用的模式。選擇「一般」則以不啟用任何模式的方式開啟 Brimlow。</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Mouse transparent</source>
        <translation>滑鼠穿透</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>疊加</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>兩者</translation>
    </message>
    <message>
        <source>Last mode</source>
        <translation>上次的模式</translation>
    </message>
    <message>
        <source>Check on startup</source>
        <translation>啟動時檢查</translation>
    </message>
    <message>
        <source>Enable to check for Brimlow updates at start up. An internet connection is required.</source>
        <translation>啟用後在啟動時檢查 Brimlow 更新。需要連線網際網路。</translation>
    </message>
    <message>
        <source>Include beta versions</source>
        <translation>包含測試版</translation>
    </message>
    <message>
        <source>When checking for a new version, also check for new beta versions.</source>
        <translation>檢查新版本時，也檢查新的測試版。</translation>
    </message>
    <message>
        <source>Lock window while maximized</source>
        <translation>最大化時鎖定視窗</translation>
    </message>
    <message>
        <source>Enable to force the Brimlow window to stay maximized when attempting to move it. Move will function like Pan (While Maximized).</source>
        <translation>啟用後，嘗試移動 Brimlow 視窗時視窗將保持最大化。移動動作的效果與「平移（最大化時）」相同。</translation>
    </message>
    <message>
        <source>Show maximized on top of taskbar</source>
        <translation>最大化時覆蓋工作列</translation>
    </message>
    <message>
        <source>Set whether the maximized window should cover the taskbar or not.</source>
        <translation>設定最大化的視窗是否覆蓋工作列。</translation>
    </message>
    <message>
        <source>Double click title bar to maximize</source>
        <translation>按兩下標題列最大化</translation>
    </message>
    <message>
        <source>Set whether the window should maximize when double clicking the title bar or not.</source>
        <translation>設定按兩下標題列時視窗是否最大化。</translation>
    </message>
    <message>
        <source>Take window focus after image drop</source>
        <translation>拖入圖片後取得視窗焦點</translation>
    </message>
    <message>
        <source>Set whether Brimlow should be the active window after dropping an image into it.</source>
        <translation>設定拖入圖片後 Brimlow 是否成為作用中視窗。</translation>
    </message>
    <message>
        <source>Select and pack new images</source>
        <translation>選取並排列新圖片</translation>
    </message>
    <message>
        <source>Enable to auto-arrange images as soon as they are added.</source>
        <translation>啟用後在加入圖片時立即自動排列。</translation>
    </message>
    <message>
        <source>Pack new by</source>
        <translation>新圖片排列方式</translation>
    </message>
    <message>
        <source>Set the order of arrangement for newly added images. Set to pack by optimal arrangement, name or addition.</source>
        <translation>設定新加入圖片的排列順序。可依最佳排列、名稱或加入時間排列。</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>加入時間</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路徑</translation>
    </message>
    <message>
        <source>Scale scene on window resize</source>
        <translation>調整視窗大小時縮放場景</translation>
    </message>
    <message>
        <source>Enable to allow the canvas zoom to keep up accordingly when resizing the Brimlow window, instead of staying static and cropping the view area.</source>
        <translation>啟用後，調整 Brimlow 視窗大小時畫布縮放會相應變化，而不是保持不變並裁切檢視區域。</translation>
    </message>
    <message>
        <source>Auto open last scene on start up</source>
        <translation>啟動時自動開啟上次的場景</translation>
    </message>
    <message>
        <source>Enable to always open the most recently closed scene every time you start Brimlow. When enabled, hold %0 while starting Brimlow to temporarily disable this setting.</source>
        <translation>啟用後，每次啟動 Brimlow 時都會開啟最近關閉的場景。啟用時，在啟動 Brimlow 時按住 %0 可暫時停用此設定。</translation>
    </message>
    <message>
        <source>Open files in</source>
        <translation>開啟檔案的位置</translation>
    </message>
    <message>
        <source>Set whether double clicking a file opens it in a new or existing Brimlow window. Also known as single application mode.&lt;br&gt;&lt;br&gt;&lt;b&gt;New window&lt;/b&gt; opens files in a new Brimlow instance.&lt;br&gt;&lt;br&gt;&lt;b&gt;Current window&lt;/b&gt; opens files in the current window, replacing what is already in the scene.&lt;br&gt;&lt;br&gt;&lt;b&gt;Window with scene open&lt;/b&gt; makes sure there is only one window for the same scene at a time. If the same scene is opened again, the window with that scene already open will be raised instead.</source>
        <translation>設定按兩下檔案時是在新的還是現有的 Brimlow 視窗中開啟。也稱為單一應用程式模式。&lt;br&gt;&lt;br&gt;&lt;b&gt;新視窗&lt;/b&gt;：在新的 Brimlow 執行個體中開啟檔案。&lt;br&gt;&lt;br&gt;&lt;b&gt;目前視窗&lt;/b&gt;：在目前視窗中開啟檔案，取代場景中已有的內容。&lt;br&gt;&lt;br&gt;&lt;b&gt;已開啟該場景的視窗&lt;/b&gt;：確保同一場景同時只有一個視窗。如果再次開啟同一場景，將改為帶到前景已開啟該場景的視窗。</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>新視窗</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>目前視窗</translation>
    </message>
    <message>
        <source>Window with scene open</source>
        <translation>已開啟該場景的視窗</translation>
    </message>
    <message>
        <source>Image borders</source>
        <translation>圖片邊框</translation>
    </message>
    <message>
        <source>Set visibility of image borders to only when selected, all always, or off.</source>
        <translation>設定圖片邊框的可見性：僅選取時顯示、一律全部顯示或關閉。</translation>
    </message>
    <message>
        <source>Selected only</source>
        <translation>僅選取時</translation>
    </message>
    <message>
        <source>Scroll wheel functionality</source>
        <translation>滾輪功能</translation>
    </message>
    <message>
        <source>Set scroll wheel interaction behavior: Pan canvas, zoom canvas or nothing.</source>
        <translation>設定滾輪的互動行為：平移畫布、縮放畫布或無動作。</translation>
    </message>
    <message>
        <source>Zoom canvas</source>
        <translation>縮放畫布</translation>
    </message>
    <message>
        <source>Pan canvas</source>
        <translation>平移畫布</translation>
    </message>
    <message>
        <source>Invert scroll wheel</source>
        <translation>反轉滾輪</translation>
    </message>
    <message>
        <source>Invert the scroll wheel direction.</source>
        <translation>反轉滾輪方向。</translation>
    </message>
    <message>
        <source>Trackpad gestures</source>
        <translation>觸控板手勢</translation>
    </message>
    <message>
        <source>Enables support for two finger pan and pinch to zoom.&lt;br&gt;&lt;br&gt;While disabled, trackpad gestures will behave the same as a mouse scroll wheel.&lt;br&gt;&lt;br&gt;While enabled, hold &lt;b&gt;%0&lt;/b&gt; during two finger pan to simulate a mouse scroll wheel.</source>
        <translation>啟用雙指平移和雙指捏合縮放。&lt;br&gt;&lt;br&gt;停用時，觸控板手勢的行為與滑鼠滾輪相同。&lt;br&gt;&lt;br&gt;啟用時，在雙指平移時按住 &lt;b&gt;%0&lt;/b&gt; 可模擬滑鼠滾輪。</translation>
    </message>
    <message>
        <source>Double click image to focus</source>
        <translation>按兩下圖片聚焦</translation>
    </message>
    <message>
        <source>Set whether double clicking on an image will focus it.</source>
        <translation>設定按兩下圖片時是否聚焦該圖片。</translation>
    </message>
    <message>
        <source>Enable transform gizmo</source>
        <translation>啟用變形控制項</translation>
    </message>
    <message>
        <source>Enable to show a transform gizmo around the selected images that can be interacted with to rotate and scale images.</source>
        <translation>啟用後在選取的圖片周圍顯示變形控制項，可透過它旋轉和縮放圖片。</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>可見性</translation>
    </message>
    <message>
        <source>Set visibility of the transform gizmo handles. Choose to show all, only borders, only handles or invisible. The handles stay interactable even when invisible.</source>
        <translation>設定變形控制項控點的可見性。可選擇全部顯示、僅邊框、僅控點或不可見。控點即使不可見也仍可互動。</translation>
    </message>
    <message>
        <source>Only box</source>
        <translation>僅邊框</translation>
    </message>
    <message>
        <source>Only handles</source>
        <translation>僅控點</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>不可見</translation>
    </message>
    <message>
        <source>Handle size</source>
        <translation>控點大小</translation>
    </message>
    <message>
        <source>Set diameter of transform gizmo handle.</source>
        <translation>設定變形控制項控點的直徑。</translation>
    </message>
    <message>
        <source>Fade out when application is inactive</source>
        <translation>應用程式非作用中時淡出</translation>
    </message>
    <message>
        <source>Set if the transform gizmo should fade out when Brimlow is not the active window.</source>
        <translation>設定當 Brimlow 不是作用中視窗時變形控制項是否淡出。</translation>
    </message>
    <message>
        <source>Rotation mode</source>
        <translation>旋轉模式</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>角點</translation>
    </message>
    <message>
        <source>Lollipop</source>
        <translation>棒棒糖</translation>
    </message>
    <message>
        <source>Lollipop handle size</source>
        <translation>棒棒糖控點大小</translation>
    </message>
    <message>
        <source>Lollipop length</source>
        <translation>棒棒糖長度</translation>
    </message>
    <message>
        <source>Pinch deadzone size</source>
        <translation>捏合死區大小</translation>
    </message>
    <message>
        <source>Pinch deadzone reset delay (ms)</source>
        <translation>捏合死區重設延遲 (ms)</translation>
    </message>
    <message>
        <source>Bring selected images to front</source>
        <translation>將選取的圖片移到最上層</translation>
    </message>
    <message>
        <source>Set whether selecting an image should re-arrange the layer order of the images.</source>
        <translation>設定選取圖片時是否重新調整圖片的圖層順序。</translation>
    </message>
    <message>
        <source>Undo history size</source>
        <translation>復原歷程記錄大小</translation>
    </message>
    <message>
        <source>Set how many undo states are available. Larger history sizes take up more RAM.</source>
        <translation>設定可用的復原步驟數。歷程記錄越大，佔用的記憶體越多。</translation>
    </message>
    <message>
        <source>Alignment padding</source>
        <translation>對齊間距</translation>
    </message>
    <message>
        <source>Set the spacing between aligned items when organizing images, in pixels.</source>
        <translation>設定整理圖片時對齊項目之間的間距，以像素為單位。</translation>
    </message>
    <message>
        <source>Move window threshold</source>
        <translation>移動視窗臨界值</translation>
    </message>
    <message>
        <source>Adjust distance threshold between moving the Brimlow window and opening the right click menu, in pixels.</source>
        <translation>調整移動 Brimlow 視窗與開啟右鍵選單之間的距離臨界值，以像素為單位。</translation>
    </message>
    <message>
        <source>Resize border width</source>
        <translation>調整大小邊框寬度</translation>
    </message>
    <message>
        <source>Adjust size of the interactable edge/corner area for resizing the Brimlow window, in pixels.</source>
        <translation>調整用於變更 Brimlow 視窗大小的可互動邊緣/角落區域的大小，以像素為單位。</translation>
    </message>
    <message>
        <source>Show window state change popup</source>
        <translation>顯示視窗狀態變更提示</translation>
    </message>
    <message>
        <source>Enable or disable the notification popping up when maximizing, setting window mode etc.</source>
        <translation>啟用或停用在最大化、設定視窗模式等時跳出的通知。</translation>
    </message>
    <message>
        <source>Scene status icon</source>
        <translation>場景狀態圖示</translation>
    </message>
    <message>
        <source>Set the position and visibility of the scene status icon. This icon shows the scene locked state and if any background loading is ongoing.</source>
        <translation>設定場景狀態圖示的位置和可見性。此圖示顯示場景的鎖定狀態以及是否有背景載入正在進行。</translation>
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
        <translation>不顯示</translation>
    </message>
    <message>
        <source>Performance mode</source>
        <translation>效能模式</translation>
    </message>
    <message>
        <source>&lt;b&gt;No cache&lt;/b&gt; uses minimum memory, but high CPU usage and is slower at displaying images as you move around the canvas.&lt;br&gt;&lt;br&gt;&lt;b&gt;Cache on disk&lt;/b&gt; uses minimum memory, but high disk and CPU usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory&lt;/b&gt; runs faster, prioritizing quality, but high memory usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory, low zoom quality&lt;/b&gt; is the fastest setting, with a medium memory usage at the cost of lower image quality.</source>
        <translation>&lt;b&gt;無快取&lt;/b&gt;：記憶體用量最小，但 CPU 用量高，在畫布上移動時顯示圖片較慢。&lt;br&gt;&lt;br&gt;&lt;b&gt;磁碟快取&lt;/b&gt;：記憶體用量最小，但磁碟和 CPU 用量高。&lt;br&gt;&lt;br&gt;&lt;b&gt;記憶體&lt;/b&gt;：執行更快，優先確保品質，但記憶體用量高。&lt;br&gt;&lt;br&gt;&lt;b&gt;記憶體（低縮放品質）&lt;/b&gt;：最快的設定，記憶體用量中等，但圖片品質較低。</translation>
    </message>
    <message>
        <source>No cache</source>
        <translation>無快取</translation>
    </message>
    <message>
        <source>Cache on disk</source>
        <translation>磁碟快取</translation>
    </message>
    <message>
        <source>In memory</source>
        <translation>記憶體</translation>
    </message>
    <message>
        <source>In memory, low zoom quality</source>
        <translation>記憶體（低縮放品質）</translation>
    </message>
    <message>
        <source>Compress streamed images on disk</source>
        <translation>壓縮磁碟上的串流圖片</translation>
    </message>
    <message>
        <source>CPU core allocation</source>
        <translation>CPU 核心分配</translation>
    </message>
    <message>
        <source>Sets CPU core usage for loading. Lower to prevent Brimlow from impacting other resource-sensitive applications.</source>
        <translation>設定載入時的 CPU 核心使用量。調低可避免 Brimlow 影響其他對資源敏感的應用程式。</translation>
    </message>
    <message>
        <source>Auto parent pasted notes</source>
        <translation>自動設定貼上便條的父層級</translation>
    </message>
    <message>
        <source>Automatically set the parent of pasted notes to the currently selected image or group.</source>
        <translation>自動將貼上的便條的父層級設為目前選取的圖片或群組。</translation>
    </message>
    <message>
        <source>Main window border</source>
        <translation>主視窗邊框</translation>
    </message>
    <message>
        <source>Turn the 1 pixel border of the Brimlow window on or off.</source>
        <translation>開啟或關閉 Brimlow 視窗的 1 像素邊框。</translation>
    </message>
    <message>
        <source>Disable mouse transparency on activate</source>
        <translation>視窗作用中時關閉滑鼠穿透</translation>
    </message>
    <message>
        <source>Automatically disable mouse transparency when the Brimlow window is activated.</source>
        <translation>Brimlow 視窗成為作用中時自動關閉滑鼠穿透。</translation>
    </message>
    <message>
        <source>Slideshow time interval</source>
        <translation>投影片放映時間間隔</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow, in seconds.</source>
        <translation>調整投影片放映中每張圖片的顯示時間，以秒為單位。</translation>
    </message>
    <message>
        <source>Slideshow step order</source>
        <translation>投影片放映順序</translation>
    </message>
    <message>
        <source>Slideshow UI fade mode</source>
        <translation>投影片放映介面淡出模式</translation>
    </message>
    <message>
        <source>Set whether the whole slideshow UI fades out or leaves the timer visible.</source>
        <translation>設定整個投影片放映介面都淡出，還是保留計時器可見。</translation>
    </message>
    <message>
        <source>Temporary directory location</source>
        <translation>暫存目錄位置</translation>
    </message>
    <message>
        <source>Change where Brimlow saves temporary files. Empty here means it will use the system default temporary directory.&lt;br&gt;&lt;br&gt; If you&apos;re experiencing slow saves or don&apos;t have enough disk space on the system disk it might help to move this to a secondary drive where you keep your Brimlow scenes.</source>
        <translation>變更 Brimlow 儲存暫存檔案的位置。留空表示使用系統預設的暫存目錄。&lt;br&gt;&lt;br&gt;如果儲存速度慢或系統磁碟空間不足，將其移到存放 Brimlow 場景的其他磁碟可能會有幫助。</translation>
    </message>
    <message>
        <source>Allow sending anonymous analytics</source>
        <translation>允許傳送匿名分析資料</translation>
    </message>
    <message>
        <source>No personal data or images will be sent, only statistics. This data will be used to make Brimlow better. For a complete overview of what data is collected, please see the privacy policy.</source>
        <translation>不會傳送任何個人資料或圖片，只傳送統計資訊。這些資料將用於改進 Brimlow。有關收集資料的完整說明，請參閱隱私權政策。</translation>
    </message>
    <message>
        <source>Use screen color profile</source>
        <translation>使用螢幕色彩設定檔</translation>
    </message>
    <message>
        <source>Render images using the screen&apos;s color profile for more accurate color representation. Brimlow will try to use the profile of the screen it is on. When this is not enabled images are rendered with a standard sRGB color profile. Enabling this option might impact loading performance.</source>
        <translation>使用螢幕的色彩設定檔轉譯圖片，以獲得更準確的色彩表現。Brimlow 會嘗試使用其所在螢幕的設定檔。未啟用時，圖片使用標準 sRGB 色彩設定檔轉譯。啟用此選項可能會影響載入效能。</translation>
    </message>
    <message>
        <source>Default image sampling</source>
        <translation>預設圖片取樣</translation>
    </message>
    <message>
        <source>Set the default image sampling for newly added images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bilinear&lt;/b&gt; blends pixels for a smoother look but will look blurry when zoomed in.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nearest neighbor&lt;/b&gt; renders pixels as they are which can be useful for pixel art.&lt;br&gt;&lt;br&gt;This can be changed per image with the &apos;Toggle bilinear sampling&apos; action.</source>
        <translation>設定新加入圖片的預設取樣方式。&lt;br&gt;&lt;br&gt;&lt;b&gt;雙線性&lt;/b&gt;：混合像素，外觀更平滑，但放大後會顯得模糊。&lt;br&gt;&lt;br&gt;&lt;b&gt;最近鄰&lt;/b&gt;：依原樣轉譯像素，適合像素畫。&lt;br&gt;&lt;br&gt;可透過「切換雙線性取樣」動作對每張圖片個別變更。</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>雙線性</translation>
    </message>
    <message>
        <source>Nearest neighbor</source>
        <translation>最近鄰</translation>
    </message>
    <message>
        <source>Show as tray icon</source>
        <translation>顯示為系統匣圖示</translation>
    </message>
    <message>
        <source>Enable to keep Brimlow as an icon in the system tray instead of a taskbar button.</source>
        <translation>啟用後 Brimlow 將以系統匣圖示而不是工作列按鈕的形式保留。</translation>
    </message>
    <message>
        <source>Always show</source>
        <translation>一律顯示</translation>
    </message>
    <message>
        <source>Show on mouse over</source>
        <translation>滑鼠停留時顯示</translation>
    </message>
    <message>
        <source>Show on mouse move</source>
        <translation>滑鼠移動時顯示</translation>
    </message>
    <message>
        <source>Never show</source>
        <translation>永不顯示</translation>
    </message>
    <message>
        <source>Title bar visibility</source>
        <translation>標題列可見性</translation>
    </message>
    <message>
        <source>Set when to show the application top bar; always, only on mouse over, only when the cursor moves or never.</source>
        <translation>設定何時顯示應用程式頂列：一律、僅滑鼠停留時、僅游標移動時或永不。</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分鐘</translation>
    </message>
    <message>
        <source>Install or uninstall file associations for .brw files for the current user. Provides icons and double click to open functionality for .brw files in the file manager. If previously installed associations are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>為目前使用者安裝或解除安裝 .brw 檔案的檔案關聯。可在檔案管理員中為 .brw 檔案提供圖示和按兩下開啟功能。如果先前安裝的關聯無法使用，或者您想將預設安裝變更為此版本的 Brimlow，可以嘗試先解除安裝再重新安裝。</translation>
    </message>
    <message>
        <source>File manager thumbnails (.brw)</source>
        <translation>檔案管理員縮圖 (.brw)</translation>
    </message>
    <message>
        <source>Install or uninstall thumbnail support for .brw files from Brimlow 2.0 or newer in the file manager for the current user. If previously installed thumbnails are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>為目前使用者在檔案管理員中安裝或解除安裝 Brimlow 2.0 或更新版本 .brw 檔案的縮圖支援。如果先前安裝的縮圖無法使用，或者您想將預設安裝變更為此版本的 Brimlow，可以嘗試先解除安裝再重新安裝。</translation>
    </message>
</context>
<context>
    <name>SettingsFooterWidget</name>
    <message>
        <source>Restore to default</source>
        <translation>還原預設值</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>還原預設值</translation>
    </message>
    <message>
        <source>Import settings file.</source>
        <translation>匯入設定檔。</translation>
    </message>
    <message>
        <source>Export current settings.</source>
        <translation>匯出目前設定。</translation>
    </message>
    <message>
        <source>This action can&apos;t be undone, consider exporting a backup first.</source>
        <translation>此動作無法復原，建議先匯出備份。</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>匯入設定</translation>
    </message>
    <message>
        <source>Brimlow settings (*.ini)</source>
        <translation>Brimlow 設定 (*.ini)</translation>
    </message>
    <message>
        <source>Are you sure you want to import the settings from the selected settings file? All your current settings will be lost. Consider exporting your current settings as a backup first.</source>
        <translation>確定要從選取的設定檔匯入設定嗎？目前的所有設定都將遺失。建議先匯出目前設定作為備份。</translation>
    </message>
    <message>
        <source>Brimlow settings - %0.ini</source>
        <translation>Brimlow settings - %0.ini</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>匯出設定</translation>
    </message>
    <message>
        <source>Brimlow Settings (*.ini)</source>
        <translation>Brimlow 設定 (*.ini)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Import settings warning</source>
        <translation>匯入設定警告</translation>
    </message>
    <message>
        <source>Import and overwrite</source>
        <translation>匯入並覆寫</translation>
    </message>
</context>
<context>
    <name>Slideshow</name>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一張</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一張</translation>
    </message>
    <message>
        <source>Play / Pause</source>
        <translation>播放/暫停</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>投影片放映</translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>Browse for local file</source>
        <translation>瀏覽本機檔案</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Remove link</source>
        <translation>移除連結</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>選擇文字顏色</translation>
    </message>
    <message>
        <source>Select highlight color</source>
        <translation>選擇醒目提示顏色</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>字型大小</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>選擇要連結的檔案</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>字型樣式</translation>
    </message>
    <message>
        <source>TextEdit</source>
        <translation>文字編輯</translation>
    </message>
</context>
<context>
    <name>Toast</name>
    <message>
        <source>Details</source>
        <translation>詳細資料</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重試</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Tooltip</source>
        <translation>工具提示</translation>
    </message>
</context>
<context>
    <name>TransformCommand</name>
    <message>
        <source>Reached maximum size, please scale down your images.</source>
        <translation>已達到最大尺寸，請縮小圖片。</translation>
    </message>
    <message>
        <source>Reached minimum size, please scale up your images.</source>
        <translation>已達到最小尺寸，請放大圖片。</translation>
    </message>
</context>
</TS>
