<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name></name>
    <message>
        <source>%0</source>
        <translation>%0</translation>
    </message>
    <message>
        <source>The data stream has read corrupt data.</source>
        <translation>数据流读取到损坏的数据。</translation>
    </message>
    <message>
        <source>The data stream has read past the end of the data.</source>
        <translation>数据流读取超出了数据末尾。</translation>
    </message>
    <message>
        <source>The data stream cannot write to the underlying device.</source>
        <translation>数据流无法写入底层设备。</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Build: %0</source>
        <translation>构建：%0</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Version %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Changelog&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow is a simple and lightweight image viewer&lt;br /&gt;whose purpose is to display images without any&lt;br /&gt;distractions such as buttons or frames, while still&lt;br /&gt;providing the most common image transformation tools.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licenses&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;版本 %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;更新日志&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow 是一款简洁轻量的图片查看器，&lt;br /&gt;旨在不受按钮、边框等干扰地显示图片，&lt;br /&gt;同时提供最常用的&lt;br /&gt;图片变换工具。&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;许可证&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>Action</name>
    <message>
        <source>Actions</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Pick color update</source>
        <translation>取色更新</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>移动窗口</translation>
    </message>
    <message>
        <source>Header move window</source>
        <translation>标题栏移动窗口</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>调整窗口大小</translation>
    </message>
    <message>
        <source>Cursor update</source>
        <translation>光标更新</translation>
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
        <translation>打开右键菜单</translation>
    </message>
    <message>
        <source>Context menu condition update</source>
        <translation>右键菜单条件更新</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>始终置顶</translation>
    </message>
    <message>
        <source>Always on bottom</source>
        <translation>始终置底</translation>
    </message>
    <message>
        <source>Always on top of...</source>
        <translation>始终置顶于...</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Toggle grid</source>
        <translation>显示/隐藏网格</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>对齐网格</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>控制</translation>
    </message>
    <message>
        <source>Pan (while maximized)</source>
        <translation>平移（最大化时）</translation>
    </message>
    <message>
        <source>Pan (while locked)</source>
        <translation>平移（锁定时）</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>平移</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Show color code</source>
        <translation>显示颜色代码</translation>
    </message>
    <message>
        <source>Show image coordinates</source>
        <translation>显示图片坐标</translation>
    </message>
    <message>
        <source>Select items</source>
        <translation>选择项目</translation>
    </message>
    <message>
        <source>Continuous select</source>
        <translation>连续选择</translation>
    </message>
    <message>
        <source>Continuous deselect</source>
        <translation>连续取消选择</translation>
    </message>
    <message>
        <source>Move item</source>
        <translation>移动项目</translation>
    </message>
    <message>
        <source>Axis snapped move item</source>
        <translation>沿轴向移动项目</translation>
    </message>
    <message>
        <source>Neighbor snapped move item</source>
        <translation>吸附相邻项目移动</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Snapped rotate</source>
        <translation>吸附旋转</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>调整大小</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>翻转</translation>
    </message>
    <message>
        <source>Transform gizmo</source>
        <translation>变换控件</translation>
    </message>
    <message>
        <source>Snapped transform gizmo</source>
        <translation>吸附变换控件</translation>
    </message>
    <message>
        <source>Center transform gizmo</source>
        <translation>中心变换控件</translation>
    </message>
    <message>
        <source>Individual transform gizmo</source>
        <translation>单独变换控件</translation>
    </message>
    <message>
        <source>Change opacity</source>
        <translation>更改不透明度</translation>
    </message>
    <message>
        <source>Crop selection</source>
        <translation>裁剪选区</translation>
    </message>
    <message>
        <source>Pan cropping</source>
        <translation>裁剪时平移</translation>
    </message>
    <message>
        <source>Zoom cropping</source>
        <translation>裁剪时缩放</translation>
    </message>
    <message>
        <source>Transform gizmo move</source>
        <translation>变换控件移动</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>Focus image</source>
        <translation>聚焦图片</translation>
    </message>
    <message>
        <source>Focus canvas</source>
        <translation>聚焦画布</translation>
    </message>
    <message>
        <source>Focus next image</source>
        <translation>聚焦下一张图片</translation>
    </message>
    <message>
        <source>Focus previous image</source>
        <translation>聚焦上一张图片</translation>
    </message>
    <message>
        <source>Reset camera</source>
        <translation>重置视角</translation>
    </message>
    <message>
        <source>Reset camera zoom</source>
        <translation>重置视角缩放</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>灰度</translation>
    </message>
    <message>
        <source>Grayscale canvas</source>
        <translation>画布灰度</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>便签</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>绘图</translation>
    </message>
    <message>
        <source>Crop image</source>
        <translation>裁剪图片</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>编组</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>取消编组</translation>
    </message>
    <message>
        <source>Parent items</source>
        <translation>设为父级</translation>
    </message>
    <message>
        <source>Optimize</source>
        <translation>优化</translation>
    </message>
    <message>
        <source>Optimize canvas</source>
        <translation>优化画布</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>清除选择</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>最优</translation>
    </message>
    <message>
        <source>Arrange optimal</source>
        <translation>最优排列</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>按名称</translation>
    </message>
    <message>
        <source>Arrange by name</source>
        <translation>按名称排列</translation>
    </message>
    <message>
        <source>By path</source>
        <translation>按路径</translation>
    </message>
    <message>
        <source>Arrange by path</source>
        <translation>按路径排列</translation>
    </message>
    <message>
        <source>By order</source>
        <translation>按顺序</translation>
    </message>
    <message>
        <source>Arrange by order</source>
        <translation>按顺序排列</translation>
    </message>
    <message>
        <source>By addition</source>
        <translation>按添加时间</translation>
    </message>
    <message>
        <source>Arrange by addition</source>
        <translation>按添加时间排列</translation>
    </message>
    <message>
        <source>Randomly</source>
        <translation>随机</translation>
    </message>
    <message>
        <source>Arrange randomly</source>
        <translation>随机排列</translation>
    </message>
    <message>
        <source>Pack all and optimize</source>
        <translation>全部打包并优化</translation>
    </message>
    <message>
        <source>Flip image horizontally</source>
        <translation>水平翻转图片</translation>
    </message>
    <message>
        <source>Flip image vertically</source>
        <translation>垂直翻转图片</translation>
    </message>
    <message>
        <source>Reset cropping</source>
        <translation>重置裁剪</translation>
    </message>
    <message>
        <source>Reset transform</source>
        <translation>重置变换</translation>
    </message>
    <message>
        <source>Toggle bilinear sampling</source>
        <translation>切换双线性采样</translation>
    </message>
    <message>
        <source>Toggle grayscale</source>
        <translation>切换灰度</translation>
    </message>
    <message>
        <source>Toggle locked</source>
        <translation>切换锁定</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>Send to back</source>
        <translation>置于底层</translation>
    </message>
    <message>
        <source>Send to front</source>
        <translation>置于顶层</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>顶部对齐</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底部</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>底部对齐</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>堆叠</translation>
    </message>
    <message>
        <source>Distribute horizontal</source>
        <translation>水平分布</translation>
    </message>
    <message>
        <source>Distribute vertical</source>
        <translation>垂直分布</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Normalize height</source>
        <translation>统一高度</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Normalize width</source>
        <translation>统一宽度</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>尺寸</translation>
    </message>
    <message>
        <source>Normalize size</source>
        <translation>统一尺寸</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>面积</translation>
    </message>
    <message>
        <source>Normalize area</source>
        <translation>统一面积</translation>
    </message>
    <message>
        <source>Normalize scale</source>
        <translation>统一比例</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Edit item</source>
        <translation>编辑项目</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Open source</source>
        <translation>打开来源</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>幻灯片放映</translation>
    </message>
    <message>
        <source>Slideshow selection</source>
        <translation>放映所选项目</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the Brimlow window is maximized and the &apos;Lock window while maximized&apos; setting is set.</source>
        <translation>与“平移”相同，但仅在 Brimlow 窗口最大化且启用了“最大化时锁定窗口”设置时有效。</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the canvas is locked.</source>
        <translation>与“平移”相同，但仅在画布锁定时有效。</translation>
    </message>
    <message>
        <source>Move around inside the canvas area by holding down the shortcut buttons while moving the cursor.</source>
        <translation>按住快捷键并移动光标，即可在画布区域内四处移动。</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag the cursor left or right to zoom in and out inside the canvas.</source>
        <translation>按住快捷键并左右拖动光标，即可在画布内放大和缩小。</translation>
    </message>
    <message>
        <source>Press and hold down the shortcut buttons anywhere in the Brimlow window to pick the color. RGB, HSV and HEX values will be shown in the info window and can be copied. When picking colors from an image inside Brimlow the image&apos;s opacity will be ignored.</source>
        <translation>在 Brimlow 窗口中任意位置按住快捷键即可取色。RGB、HSV 和 HEX 值将显示在信息窗口中并可复制。从 Brimlow 内的图片上取色时，会忽略图片的不透明度。</translation>
    </message>
    <message>
        <source>Get info about the X and Y pixel coordinates in an image. 0, 0 is in the top left corner.</source>
        <translation>获取图片中像素的 X 和 Y 坐标。0, 0 位于左上角。</translation>
    </message>
    <message>
        <source>Deselect all items other than the item under the mouse cursor or the items inside a dragged out rectangle.</source>
        <translation>取消选择除光标下的项目或拖出矩形内的项目以外的所有项目。</translation>
    </message>
    <message>
        <source>Add the item under the mouse cursor or all items inside a dragged out rectangle to the current selection.</source>
        <translation>将光标下的项目或拖出矩形内的所有项目添加到当前选择中。</translation>
    </message>
    <message>
        <source>Remove the item under the mouse cursor or all items inside a dragged out rectangle from the current selection.</source>
        <translation>将光标下的项目或拖出矩形内的所有项目从当前选择中移除。</translation>
    </message>
    <message>
        <source>Move the selected items by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>按住快捷键并朝所需方向移动光标，即可移动所选项目。</translation>
    </message>
    <message>
        <source>Constrain images to move in straight lines.</source>
        <translation>限制图片沿直线移动。</translation>
    </message>
    <message>
        <source>Snap move images to the closest edges of other items.</source>
        <translation>移动图片时吸附到其他项目最近的边缘。</translation>
    </message>
    <message>
        <source>Resize an image or note, non-destructively. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>无损地调整图片或便签的大小。按住快捷键并向左或向右拖动图片。</translation>
    </message>
    <message>
        <source>Rotate the selected items around the selection center by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>按住快捷键并朝所需方向移动光标，即可围绕选区中心旋转所选项目。</translation>
    </message>
    <message>
        <source>Rotate the selected items to the nearest 45 degrees by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>按住快捷键并朝所需方向移动光标，即可将所选项目旋转到最接近的 45 度。</translation>
    </message>
    <message>
        <source>Flip images manually by holding the shortcut buttons and dragging the cursor in the direction you want to flip them.</source>
        <translation>按住快捷键并朝要翻转的方向拖动光标，即可手动翻转图片。</translation>
    </message>
    <message>
        <source>Adjust the opacity of the selected image. Hold the shortcut buttons and drag the cursor left or right to decrease or increase opacity.</source>
        <translation>调整所选图片的不透明度。按住快捷键并向左或向右拖动光标以降低或提高不透明度。</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag out a rectangle with the cursor to crop inside the selection. The cropping is non-destructive.</source>
        <translation>按住快捷键并用光标拖出一个矩形，即可裁剪到选区内。裁剪是无损的。</translation>
    </message>
    <message>
        <source>Move the image around inside the cropping area by holding down the shortcut buttons and then dragging the image around.</source>
        <translation>按住快捷键后拖动图片，即可在裁剪区域内移动图片。</translation>
    </message>
    <message>
        <source>Zoom in and out inside the cropped area. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>在裁剪区域内放大和缩小。按住快捷键并向左或向右拖动图片。</translation>
    </message>
    <message>
        <source>Zoom in on selected images. Repeat to go back to previous view.</source>
        <translation>放大所选图片。再次执行可返回上一个视图。</translation>
    </message>
    <message>
        <source>Adjust the view so the full canvas is visible.</source>
        <translation>调整视图，使整个画布可见。</translation>
    </message>
    <message>
        <source>Step to the next image in the order of the hierarchy.</source>
        <translation>按层级顺序切换到下一张图片。</translation>
    </message>
    <message>
        <source>Step to the previous image in the order of the hierarchy.</source>
        <translation>按层级顺序切换到上一张图片。</translation>
    </message>
    <message>
        <source>The camera will be reset to the default position (0, 0) in the window.</source>
        <translation>视角将重置到窗口中的默认位置 (0, 0)。</translation>
    </message>
    <message>
        <source>The view zoom will be reset to 100%.</source>
        <translation>视图缩放将重置为 100%。</translation>
    </message>
    <message>
        <source>Turn everything on the canvas into grayscale.</source>
        <translation>将画布上的所有内容变为灰度。</translation>
    </message>
    <message>
        <source>Zoom into the canvas by 10%.</source>
        <translation>将画布放大 10%。</translation>
    </message>
    <message>
        <source>Zoom out from the canvas by 10%.</source>
        <translation>将画布缩小 10%。</translation>
    </message>
    <message>
        <source>Create a note for writing text. Move, rotate and resize like images.</source>
        <translation>创建用于书写文字的便签。可像图片一样移动、旋转和调整大小。</translation>
    </message>
    <message>
        <source>Draw simple lines with a pen tool.</source>
        <translation>用画笔工具绘制简单线条。</translation>
    </message>
    <message>
        <source>Group the selected items.</source>
        <translation>将所选项目编组。</translation>
    </message>
    <message>
        <source>Ungroup the selected items.</source>
        <translation>取消所选项目的编组。</translation>
    </message>
    <message>
        <source>Parent the selected items to the first selected item.</source>
        <translation>将所选项目设为第一个所选项目的子项。</translation>
    </message>
    <message>
        <source>Fit the canvas snugly around all the images on the board.</source>
        <translation>让画布紧贴板上所有图片。</translation>
    </message>
    <message>
        <source>Deselect all selected images.</source>
        <translation>取消选择所有已选图片。</translation>
    </message>
    <message>
        <source>Brimlow will try to pack everything to fit the current window size.</source>
        <translation>Brimlow 将尝试紧凑排列所有内容以适应当前窗口大小。</translation>
    </message>
    <message>
        <source>Arrange by name. Unnamed images will be ordered by file name.</source>
        <translation>按名称排列。未命名的图片按文件名排序。</translation>
    </message>
    <message>
        <source>Arrange by file path.</source>
        <translation>按文件路径排列。</translation>
    </message>
    <message>
        <source>Arrange by hierarchy order.</source>
        <translation>按层级顺序排列。</translation>
    </message>
    <message>
        <source>Arrange by order of time added to the scene.</source>
        <translation>按添加到场景的时间顺序排列。</translation>
    </message>
    <message>
        <source>Arrange selected items randomly.</source>
        <translation>随机排列所选项目。</translation>
    </message>
    <message>
        <source>Arrange all images for optimal space and then runs Optimize on the canvas.</source>
        <translation>以最优空间排列所有图片，然后对画布执行“优化”。</translation>
    </message>
    <message>
        <source>Flip selection horizontally.</source>
        <translation>水平翻转所选项目。</translation>
    </message>
    <message>
        <source>Flip selection vertically.</source>
        <translation>垂直翻转所选项目。</translation>
    </message>
    <message>
        <source>Reset the cropping and restore the image to its original shape and size.</source>
        <translation>重置裁剪，将图片恢复为原始形状和大小。</translation>
    </message>
    <message>
        <source>Reset the size and rotation of an image.</source>
        <translation>重置图片的大小和旋转。</translation>
    </message>
    <message>
        <source>Switch pixel interpolation of selected images between nearest neighbor and bilinear filtering. Useful for displaying pixel art.</source>
        <translation>在最近邻和双线性过滤之间切换所选图片的像素插值方式。适合显示像素画。</translation>
    </message>
    <message>
        <source>Make the selected images grayscale.</source>
        <translation>将所选图片变为灰度。</translation>
    </message>
    <message>
        <source>Lock or unlock the selected items. Locked items can&apos;t be selected for manipulation in the view but can be selected through the hierarchy.</source>
        <translation>锁定或解锁所选项目。锁定的项目无法在视图中选中进行操作，但可以通过层级选中。</translation>
    </message>
    <message>
        <source>Read or edit a comment on the selected item.</source>
        <translation>阅读或编辑所选项目的备注。</translation>
    </message>
    <message>
        <source>Place selection under everything else.</source>
        <translation>将所选项目置于所有其他内容之下。</translation>
    </message>
    <message>
        <source>Place selection on top of everything else.</source>
        <translation>将所选项目置于所有其他内容之上。</translation>
    </message>
    <message>
        <source>Delete selected images from the scene.</source>
        <translation>从场景中删除所选图片。</translation>
    </message>
    <message>
        <source>Push selected images to the left.</source>
        <translation>将所选图片推到左侧。</translation>
    </message>
    <message>
        <source>Push selected images to the right.</source>
        <translation>将所选图片推到右侧。</translation>
    </message>
    <message>
        <source>Push selected images to the top.</source>
        <translation>将所选图片推到顶部。</translation>
    </message>
    <message>
        <source>Push selected images to the bottom.</source>
        <translation>将所选图片推到底部。</translation>
    </message>
    <message>
        <source>Stack selected images on top of each other in a pile in order of layering in the scene.</source>
        <translation>按场景中的图层顺序将所选图片堆叠在一起。</translation>
    </message>
    <message>
        <source>Place out selected objects in a horizontal row.</source>
        <translation>将所选对象排成一行。</translation>
    </message>
    <message>
        <source>Place out selected objects in a vertical row.</source>
        <translation>将所选对象排成一列。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same height, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>根据所选的尺寸来源（所有所选图片的平均值或第一张所选图片），将所选项目调整为相同高度。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same width, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>根据所选的尺寸来源（所有所选图片的平均值或第一张所选图片），将所选项目调整为相同宽度。</translation>
    </message>
    <message>
        <source>Resize all selected items so their largest sides have the same size, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>根据所选的尺寸来源（所有所选图片的平均值或第一张所选图片），调整所有所选项目的大小，使其最长边相同。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same area, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>根据所选的尺寸来源（所有所选图片的平均值或第一张所选图片），将所选项目调整为相同面积。</translation>
    </message>
    <message>
        <source>Resize selection to all have the same scale, based on the average scale proportionate to the scene of the selected size source (average of all selected images or the first selected image).</source>
        <translation>根据所选尺寸来源（所有所选图片的平均值或第一张所选图片）相对于场景的平均比例，将所选项目调整为相同比例。</translation>
    </message>
    <message>
        <source>Start editing a selected item, such as a note or drawing.</source>
        <translation>开始编辑所选项目，如便签或绘图。</translation>
    </message>
    <message>
        <source>Select everything in the scene.</source>
        <translation>选择场景中的所有内容。</translation>
    </message>
    <message>
        <source>Open the original location of an image, either locally on the computer or in the web browser.</source>
        <translation>打开图片的原始位置，可能是计算机上的本地位置，也可能在网页浏览器中打开。</translation>
    </message>
    <message>
        <source>Focus on an image in the selection for 10s (by default, can be changed in settings) before automatically moving to the next in line.</source>
        <translation>依次聚焦选区中的每张图片 10 秒（默认值，可在设置中更改），然后自动切换到下一张。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>命令面板</translation>
    </message>
    <message>
        <source>Show the command palette where you can search for and run all available commands.</source>
        <translation>显示命令面板，可在其中搜索并运行所有可用命令。</translation>
    </message>
    <message>
        <source>Cancel progress</source>
        <translation>取消进度</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Open the help dialog.</source>
        <translation>打开帮助对话框。</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Hierarchy</source>
        <translation>层级</translation>
    </message>
    <message>
        <source>Show all items in the scene in a tree view.</source>
        <translation>以树状视图显示场景中的所有项目。</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>鼠标穿透</translation>
    </message>
    <message>
        <source>Makes mouse clicks pass through Brimlow onto the application below. Together with Always on Top and setting Brimlow to semi-transparent this can, for example, be used to trace an image from Brimlow onto a painting program. To exit this mode, make sure Brimlow has focus by clicking on it in the taskbar/dock before using the shortcut.</source>
        <translation>让鼠标点击穿过 Brimlow 传递到下方的应用程序。配合“始终置顶”并将 Brimlow 设为半透明，可用于将 Brimlow 中的图片描摹到绘画程序中。要退出此模式，请先点击任务栏/程序坞中的图标使 Brimlow 获得焦点，再使用快捷键。</translation>
    </message>
    <message>
        <source>Overlay selection</source>
        <translation>叠加所选项目</translation>
    </message>
    <message>
        <source>Every image will get an individual window and can be moved around separately. The background will be gone and the images will float on their own.</source>
        <translation>每张图片将获得单独的窗口，可以分别移动。背景将消失，图片将独立悬浮。</translation>
    </message>
    <message>
        <source>Resize to selection</source>
        <translation>适应所选项目</translation>
    </message>
    <message>
        <source>Resize the Brimlow window to fit selected images. If nothing is selected, resizes the Brimlow window to fit all images in the scene.</source>
        <translation>调整 Brimlow 窗口大小以适应所选图片。如果未选择任何内容，则调整窗口以适应场景中的所有图片。</translation>
    </message>
    <message>
        <source>Lock window</source>
        <translation>锁定窗口</translation>
    </message>
    <message>
        <source>Lock the Brimlow window in place so it cannot be accidentally moved.</source>
        <translation>将 Brimlow 窗口锁定在原位，防止意外移动。</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>新建窗口</translation>
    </message>
    <message>
        <source>Open a new Brimlow window.</source>
        <translation>打开一个新的 Brimlow 窗口。</translation>
    </message>
    <message>
        <source>Lock canvas</source>
        <translation>锁定画布</translation>
    </message>
    <message>
        <source>Lock everything on the canvas so items cannot be interacted with. Great when you don&apos;t want to accidentally move things around.</source>
        <translation>锁定画布上的所有内容，使项目无法交互。适合不想意外移动内容的时候。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save the changes in your current file. Opens the Save as dialog if your scene isn&apos;t saved yet.</source>
        <translation>将更改保存到当前文件。如果场景尚未保存，则打开“另存为”对话框。</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Save your scene as a .brw file.</source>
        <translation>将场景另存为 .brw 文件。</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>Export the canvas area as a single image to the chosen location.</source>
        <translation>将画布区域导出为单张图片到所选位置。</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>导出场景</translation>
    </message>
    <message>
        <source>Selected as scene</source>
        <translation>所选项目作为场景</translation>
    </message>
    <message>
        <source>Export the selected images as a single image to the chosen location.</source>
        <translation>将所选图片导出为单张图片到所选位置。</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>将所选项目导出为场景</translation>
    </message>
    <message>
        <source>All images</source>
        <translation>所有图片</translation>
    </message>
    <message>
        <source>Export all images as separate images to the chosen location.</source>
        <translation>将所有图片分别导出为单独的图片到所选位置。</translation>
    </message>
    <message>
        <source>Export all images</source>
        <translation>导出所有图片</translation>
    </message>
    <message>
        <source>Selected images</source>
        <translation>所选图片</translation>
    </message>
    <message>
        <source>Export selected images as separate images to the chosen location.</source>
        <translation>将所选图片分别导出为单独的图片到所选位置。</translation>
    </message>
    <message>
        <source>Export selected images</source>
        <translation>导出所选图片</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Browse the computer and navigate to a previously saved Brimlow file to open it.</source>
        <translation>浏览计算机并找到之前保存的 Brimlow 文件以打开它。</translation>
    </message>
    <message>
        <source>Open scene location</source>
        <translation>打开场景位置</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <source>Browse to import images from your computer.</source>
        <translation>浏览计算机以导入图片。</translation>
    </message>
    <message>
        <source>New scene</source>
        <translation>新建场景</translation>
    </message>
    <message>
        <source>Reset the Brimlow canvas and clear any images. If there are images in the scene, an unsaved scene warning will pop up.</source>
        <translation>重置 Brimlow 画布并清除所有图片。如果场景中有图片，将弹出未保存场景警告。</translation>
    </message>
    <message>
        <source>Increase application opacity</source>
        <translation>提高应用程序不透明度</translation>
    </message>
    <message>
        <source>Increase the transparency of the whole Brimlow application.</source>
        <translation>增加整个 Brimlow 应用程序的透明度。</translation>
    </message>
    <message>
        <source>Decrease application opacity</source>
        <translation>降低应用程序不透明度</translation>
    </message>
    <message>
        <source>Decrease the transparency of the whole Brimlow application.</source>
        <translation>降低整个 Brimlow 应用程序的透明度。</translation>
    </message>
    <message>
        <source>Simulate crash</source>
        <translation>模拟崩溃</translation>
    </message>
    <message>
        <source>Simulate assert</source>
        <translation>模拟断言</translation>
    </message>
    <message>
        <source>Brimlow will go fullscreen. Toggle off or move the window to go back to windowed mode.</source>
        <translation>Brimlow 将进入全屏。关闭此项或移动窗口即可返回窗口模式。</translation>
    </message>
    <message>
        <source>Minimize window to taskbar/dock. Click the icon in the taskbar/dock to restore the Brimlow window.</source>
        <translation>将窗口最小化到任务栏/程序坞。点击任务栏/程序坞中的图标即可恢复 Brimlow 窗口。</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will always stay on top of all other windows. Great for saving screen space!</source>
        <translation>启用后，Brimlow 窗口将始终位于所有其他窗口之上。非常节省屏幕空间！</translation>
    </message>
    <message>
        <source>Enable to make Brimlow show on top of a single application of your choice.</source>
        <translation>启用后，Brimlow 将显示在您选择的某个应用程序之上。</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will stay below every other window.</source>
        <translation>启用后，Brimlow 窗口将位于所有其他窗口之下。</translation>
    </message>
    <message>
        <source>Exit the Brimlow application.</source>
        <translation>退出 Brimlow 应用程序。</translation>
    </message>
    <message>
        <source>Press the shortcut buttons to open the menu containing all the tools.</source>
        <translation>按下快捷键打开包含所有工具的菜单。</translation>
    </message>
    <message>
        <source>Move the Brimlow window by pressing the shortcut buttons while moving the cursor.</source>
        <translation>按住快捷键并移动光标即可移动 Brimlow 窗口。</translation>
    </message>
    <message>
        <source>Grab a corner or side of the Brimlow window to resize the Brimlow window.</source>
        <translation>拖动 Brimlow 窗口的角或边即可调整窗口大小。</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>画布</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>排列</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>对齐</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>统一</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Copy text formatting</source>
        <translation>复制文本格式</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>剪切</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Paste without formatting</source>
        <translation>粘贴为纯文本</translation>
    </message>
    <message>
        <source>Paste text formatting</source>
        <translation>粘贴文本格式</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>画笔</translation>
    </message>
    <message>
        <source>Select pen tool</source>
        <translation>选择画笔工具</translation>
    </message>
    <message>
        <source>Line tool</source>
        <translation>直线工具</translation>
    </message>
    <message>
        <source>Select line tool</source>
        <translation>选择直线工具</translation>
    </message>
    <message>
        <source>Ellipse tool</source>
        <translation>椭圆工具</translation>
    </message>
    <message>
        <source>Select ellipse tool</source>
        <translation>选择椭圆工具</translation>
    </message>
    <message>
        <source>Rectangle tool</source>
        <translation>矩形工具</translation>
    </message>
    <message>
        <source>Select rectangle tool</source>
        <translation>选择矩形工具</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>橡皮擦</translation>
    </message>
    <message>
        <source>Select eraser tool</source>
        <translation>选择橡皮擦工具</translation>
    </message>
    <message>
        <source>Pen color</source>
        <translation>画笔颜色</translation>
    </message>
    <message>
        <source>Pen width large</source>
        <translation>画笔宽度：大</translation>
    </message>
    <message>
        <source>Pen width medium</source>
        <translation>画笔宽度：中</translation>
    </message>
    <message>
        <source>Pen width small</source>
        <translation>画笔宽度：小</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>实线</translation>
    </message>
    <message>
        <source>Pen style solid</source>
        <translation>画笔样式：实线</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>点线</translation>
    </message>
    <message>
        <source>Pen style dotted</source>
        <translation>画笔样式：点线</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>箭头</translation>
    </message>
    <message>
        <source>Pen style arrow</source>
        <translation>画笔样式：箭头</translation>
    </message>
    <message>
        <source>Cancel drawing</source>
        <translation>取消绘图</translation>
    </message>
    <message>
        <source>Finish drawing shape</source>
        <translation>完成绘制形状</translation>
    </message>
    <message>
        <source>Finish editing note</source>
        <translation>完成编辑便签</translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation>最近打开</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>取消固定</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>从最近使用中移除</translation>
    </message>
    <message>
        <source>Recent files settings</source>
        <translation>最近文件设置</translation>
    </message>
    <message>
        <source>Unlock item</source>
        <translation>解锁项目</translation>
    </message>
    <message>
        <source>Copy the current selection.</source>
        <translation>复制当前所选内容。</translation>
    </message>
    <message>
        <source>Copy as file</source>
        <translation>复制为文件</translation>
    </message>
    <message>
        <source>Copy the current selection as a temporary PNG file for pasting into file-only applications, for example a file browser.</source>
        <translation>将当前所选内容复制为临时 PNG 文件，以便粘贴到仅接受文件的应用程序中，例如文件管理器。</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>创建副本</translation>
    </message>
    <message>
        <source>Duplicate the current selection.</source>
        <translation>创建当前所选内容的副本。</translation>
    </message>
    <message>
        <source>Cut out the current selection.</source>
        <translation>剪切当前所选内容。</translation>
    </message>
    <message>
        <source>Open most recent</source>
        <translation>打开最近的文件</translation>
    </message>
    <message>
        <source>Open the most recently opened Brimlow file.</source>
        <translation>打开最近打开的 Brimlow 文件。</translation>
    </message>
    <message>
        <source>Manage images</source>
        <translation>管理图片</translation>
    </message>
    <message>
        <source>Batch modify image resolution, image sizes, formats and the location of image data.</source>
        <translation>批量修改图片分辨率、图片尺寸、格式以及图片数据的存储位置。</translation>
    </message>
    <message>
        <source>Relink missing images</source>
        <translation>重新链接缺失的图片</translation>
    </message>
    <message>
        <source>If Embed local images is disabled and images cannot be found on disk, a question mark will be displayed instead of the images. If images are moved or renamed, they can be relinked. Use this shortcut or double-click on an image to choose the new sources.</source>
        <translation>如果禁用了“将本地图片嵌入存档文件”且在磁盘上找不到图片，将显示问号代替图片。如果图片被移动或重命名，可以重新链接。使用此快捷键或双击图片来选择新的来源。</translation>
    </message>
    <message>
        <source>Replace image</source>
        <translation>替换图片</translation>
    </message>
    <message>
        <source>Replace a single image with another one selected from disk.</source>
        <translation>用从磁盘中选择的另一张图片替换单张图片。</translation>
    </message>
    <message>
        <source>Grid none</source>
        <translation>无网格</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>线条网格</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>线条</translation>
    </message>
    <message>
        <source>Grid dots</source>
        <translation>点状网格</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>点状</translation>
    </message>
    <message>
        <source>Preset %0</source>
        <translation>预设 %0</translation>
    </message>
    <message>
        <source>Activate the color preset &apos;%0&apos; on the color settings page.</source>
        <translation>在颜色设置页面上启用颜色预设“%0”。</translation>
    </message>
    <message>
        <source>Title bar settings</source>
        <translation>标题栏设置</translation>
    </message>
    <message>
        <source>%0 settings</source>
        <translation>%0设置</translation>
    </message>
    <message>
        <source>Open the %0 tab in the settings menu.</source>
        <translation>在设置菜单中打开“%0”选项卡。</translation>
    </message>
    <message>
        <source>Show add popup menu</source>
        <translation>显示添加菜单</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>添加便签</translation>
    </message>
    <message>
        <source>Set opacity %0%</source>
        <translation>不透明度设为 %0%</translation>
    </message>
    <message>
        <source>%0%</source>
        <translation>%0%</translation>
    </message>
    <message>
        <source>Show opacity popup menu</source>
        <translation>显示不透明度菜单</translation>
    </message>
    <message>
        <source>Show organize menu</source>
        <translation>显示整理菜单</translation>
    </message>
    <message>
        <source>Show misc popup menu</source>
        <translation>显示更多菜单</translation>
    </message>
    <message>
        <source>Show lock popup menu</source>
        <translation>显示锁定菜单</translation>
    </message>
    <message>
        <source>Enable to use the gizmo to crop the selected image. Hold %0 to lock the current aspect ratio, or %0 + %1 to lock it to a square.</source>
        <translation>启用后可使用变换控件裁剪所选图片。按住 %0 锁定当前宽高比，按住 %0 + %1 锁定为正方形。</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>在文件管理器中显示</translation>
    </message>
    <message>
        <source>Shows the currently loaded scene in the file manager.</source>
        <translation>在文件管理器中显示当前加载的场景。</translation>
    </message>
</context>
<context>
    <name>AutoOptimizeRulesDialog</name>
    <message>
        <source>Rules</source>
        <translation>规则</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>添加规则</translation>
    </message>
    <message>
        <source>Delete all rules</source>
        <translation>删除所有规则</translation>
    </message>
    <message>
        <source>&lt;p&gt;Configure rules to apply optimizations to imported images. Select a rule, its limit, and an action to take when the limit is exceeded.&lt;/p&gt;&lt;p&gt;Available actions:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Downscale&lt;/strong&gt;: When imported, an image will be scaled down to the given size. The original image will be stored in the save file. This reduces runtime resource use, but can increase loading times.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Convert&lt;/strong&gt;: If the given limit is exceeded, the image will be converted to either JPG or PNG depending on if it has an alpha channel. This saves disk space and reduces loading times if the original images are large. Combine with size limits to apply downscaling to the stored image data, reducing resource usage further. &lt;strong&gt;Does not apply to linked images.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Ask&lt;/strong&gt;: Display a prompt that asks to convert the imported image if it exceeds the given limit.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Available rules:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Width/Height/Area&lt;/strong&gt;:If the imported image exceeds the given limit, it will be downscaled to that limit, preserving its aspect ratio. If the action following the rule is set to Downscale, the original image, in its original size, will be stored in the save file.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;File size&lt;/strong&gt;: Converts the image to JPG or PNG if it exceeds the given file size limit.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Format&lt;/strong&gt;: A comma-separated list of format extensions that should always be converted to JPG or PNG on import. Use &apos;*&apos; to convert all formats.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;配置规则，对导入的图片进行优化。选择一条规则、其限制值，以及超出限制时要执行的操作。&lt;/p&gt;&lt;p&gt;可用操作：&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;缩小&lt;/strong&gt;：导入时，图片将缩小到指定尺寸。原始图片会保存在存档文件中。这会减少运行时的资源占用，但可能增加加载时间。&lt;/li&gt;&lt;li&gt;&lt;strong&gt;转换&lt;/strong&gt;：如果超出指定限制，图片将根据是否含有 Alpha 通道转换为 JPG 或 PNG。如果原始图片较大，这可以节省磁盘空间并缩短加载时间。与尺寸限制结合使用，可对存储的图片数据进行缩小，进一步减少资源占用。&lt;strong&gt;不适用于链接的图片。&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;询问&lt;/strong&gt;：如果导入的图片超出指定限制，显示提示询问是否转换。&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;可用规则：&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;宽度/高度/面积&lt;/strong&gt;：如果导入的图片超出指定限制，将在保持宽高比的情况下缩小到该限制。如果规则后的操作设为“缩小”，原始尺寸的原始图片将保存在存档文件中。&lt;/li&gt;&lt;li&gt;&lt;strong&gt;文件大小&lt;/strong&gt;：如果图片超出指定的文件大小限制，将其转换为 JPG 或 PNG。&lt;/li&gt;&lt;li&gt;&lt;strong&gt;格式&lt;/strong&gt;：以逗号分隔的格式扩展名列表，这些格式在导入时始终转换为 JPG 或 PNG。使用 &apos;*&apos; 转换所有格式。&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>If</source>
        <translation>如果</translation>
    </message>
    <message>
        <source>then</source>
        <translation>则</translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation>删除规则</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected rule?</source>
        <translation>确定要删除所选规则吗？</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all rules?</source>
        <translation>确定要删除所有规则吗？</translation>
    </message>
    <message>
        <source>This will overwrite any previously configured custom auto optimize rules.&lt;br&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>这将覆盖之前配置的所有自定义自动优化规则。&lt;br&gt;&lt;br&gt;要继续吗？</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>将选择应用于此队列</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>记住对以后文件的选择</translation>
    </message>
    <message>
        <source>%0 exceeds the set auto optimize limits, optimize to apply the following changes:</source>
        <translation>%0 超出了设定的自动优化限制，优化将应用以下更改：</translation>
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
        <translation>转换后，原始图片数据不会保存在存档文件中。</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Delete rule warning</source>
        <translation>删除规则警告</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Delete rules warning</source>
        <translation>删除规则警告</translation>
    </message>
    <message>
        <source>Overwrite auto optimize rules</source>
        <translation>覆盖自动优化规则</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>Image exceeds auto optimize limit</source>
        <translation>图片超出自动优化限制</translation>
    </message>
    <message>
        <source>Optimize image</source>
        <translation>优化图片</translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation>保留原图</translation>
    </message>
</context>
<context>
    <name>AutoSaveRecoveryDialog</name>
    <message>
        <source>Unknown (Locked) %0 (%1)</source>
        <translation>未知（已锁定）%0 (%1)</translation>
    </message>
    <message>
        <source>This autosave is not available to read/write:</source>
        <translation>此自动保存无法读取/写入：</translation>
    </message>
    <message>
        <source>Unknown (Corrupt) %0 (%1)</source>
        <translation>未知（已损坏）%0 (%1)</translation>
    </message>
    <message>
        <source>This autosave contains errors:</source>
        <translation>此自动保存包含错误：</translation>
    </message>
    <message>
        <source>This autosave is older than the existing save file.</source>
        <translation>此自动保存比现有的存档文件更旧。</translation>
    </message>
    <message>
        <source>Unsaved %0 (%1)</source>
        <translation>未保存 %0 (%1)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>恢复</translation>
    </message>
    <message>
        <source>The following files can be recovered from the autosave folder. Restore or discard them.</source>
        <translation>以下文件可从自动保存文件夹中恢复。请恢复或丢弃它们。</translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation>全部丢弃</translation>
    </message>
    <message>
        <source>The following file can be recovered from the autosave folder. Restore or discard it.</source>
        <translation>以下文件可从自动保存文件夹中恢复。请恢复或丢弃它。</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>丢弃</translation>
    </message>
    <message>
        <source>Are you sure you want to discard autosaves left over from previous sessions? You can not undo this action.</source>
        <translation>确定要丢弃之前会话遗留的自动保存吗？此操作无法撤销。</translation>
    </message>
    <message>
        <source>Are you sure you want to restore this autosave that is older than the existing save file?</source>
        <translation>确定要恢复这个比现有存档文件更旧的自动保存吗？</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>修改时间</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Autosave recovery</source>
        <translation>自动保存恢复</translation>
    </message>
    <message>
        <source>Ask later</source>
        <translation>稍后询问</translation>
    </message>
    <message>
        <source>Discard autosave warning</source>
        <translation>丢弃自动保存警告</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Restore warning</source>
        <translation>恢复警告</translation>
    </message>
    <message>
        <source>%0 (damaged pictures)</source>
        <translation>%0（图片已损坏）</translation>
    </message>
    <message>
        <source>This autosave holds %0 damaged pictures of %1. A restore keeps the rest of the board and shows these as missing pictures:</source>
        <translation>此自动保存的 %1 张图片中有 %0 张已损坏。恢复会保留画板的其余内容，并将这些图片显示为缺失的图片：</translation>
    </message>
    <message>
        <source>%0 pictures of this autosave were stored without a checksum and cannot be checked:</source>
        <translation>此自动保存中有 %0 张图片在保存时没有校验和，无法检查：</translation>
    </message>
    <message>
        <source>%0 (Checking...)</source>
        <translation>%0（正在检查...）</translation>
    </message>
    <message>
        <source>%0 (Checking... %1%)</source>
        <translation>%0（正在检查... %1%）</translation>
    </message>
</context>
<context>
    <name>AutoUpdater</name>
    <message>
        <source>No address is configured for update checks.</source>
        <translation>未配置检查更新的地址。</translation>
    </message>
    <message>
        <source>Refused to fetch update data from %0: only https addresses are used for updates.</source>
        <translation>已拒绝从 %0 获取更新数据：更新只使用 https 地址。</translation>
    </message>
    <message>
        <source>Brimlow updater</source>
        <translation>Brimlow 更新程序</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The update server did not answer within %0 seconds.</source>
        <translation>更新服务器未在 %0 秒内响应。</translation>
    </message>
    <message>
        <source>Latest version reported from the server: %0</source>
        <translation>服务器报告的最新版本：%0</translation>
    </message>
    <message>
        <source>Incomplete update data received from the server.</source>
        <translation>从服务器收到的更新数据不完整。</translation>
    </message>
    <message>
        <source>A new version is available: %0</source>
        <translation>有新版本可用：%0</translation>
    </message>
    <message>
        <source>Failed to load changelog. It can be found &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Reason: %1</source>
        <translation>无法加载更新日志。可在&lt;a href=&quot;%0&quot;&gt;此处&lt;/a&gt;查看。&lt;br&gt;&lt;br&gt;原因：%1</translation>
    </message>
    <message>
        <source>No changes found, you can find the full changelog &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.</source>
        <translation>未发现更改，完整的更新日志可在&lt;a href=&quot;%0&quot;&gt;此处&lt;/a&gt;查看。</translation>
    </message>
    <message>
        <source>Fetching update information</source>
        <translation>正在获取更新信息</translation>
    </message>
    <message>
        <source>Loading changelog...</source>
        <translation>正在加载更新日志...</translation>
    </message>
    <message>
        <source>Downloading new files</source>
        <translation>正在下载新文件</translation>
    </message>
    <message>
        <source>Check &lt;a href=&quot;details&quot;&gt;details&lt;/a&gt; or try &lt;a href=&quot;download&quot;&gt;downloading&lt;/a&gt; Brimlow again.</source>
        <translation>请查看&lt;a href=&quot;details&quot;&gt;详细信息&lt;/a&gt;或尝试重新&lt;a href=&quot;download&quot;&gt;下载&lt;/a&gt; Brimlow。</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>更新日志</translation>
    </message>
    <message>
        <source>Refused to download update files from &quot;%0&quot;: only https addresses are used for updates.</source>
        <translation>已拒绝从“%0”下载更新文件：更新只使用 https 地址。</translation>
    </message>
    <message>
        <source>The file is larger than %0.</source>
        <translation>文件大于 %0。</translation>
    </message>
    <message>
        <source>Nothing to download.</source>
        <translation>没有需要下载的内容。</translation>
    </message>
    <message>
        <source>%0 ended with exit code %1 instead of %2.</source>
        <translation>%0 以退出代码 %1 结束，而不是 %2。</translation>
    </message>
    <message>
        <source>Updating files</source>
        <translation>正在更新文件</translation>
    </message>
    <message>
        <source>Finished updating</source>
        <translation>更新完成</translation>
    </message>
    <message>
        <source>Restart Brimlow</source>
        <translation>重新启动 Brimlow</translation>
    </message>
    <message>
        <source>Closing processes</source>
        <translation>正在关闭进程</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
    </message>
    <message>
        <source>Files in use</source>
        <translation>正在使用的文件</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>The following processes need to be closed before continuing.&lt;br&gt;&lt;br&gt;Either close them manually and press Retry or press Continue to close them automatically.</source>
        <translation>继续之前需要关闭以下进程。&lt;br&gt;&lt;br&gt;请手动关闭它们后按“重试”，或按“继续”自动关闭它们。</translation>
    </message>
    <message>
        <source>The former %0 is kept at %1.</source>
        <translation>原来的 %0 保存在 %1。</translation>
    </message>
    <message>
        <source>Updates of this installation come from the system&apos;s package manager.</source>
        <translation>此安装的更新由系统的软件包管理器提供。</translation>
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
        <translation>有多个 Brimlow 实例正在运行。请在更新前关闭它们。</translation>
    </message>
    <message>
        <source>Failed to start update process.</source>
        <translation>无法启动更新进程。</translation>
    </message>
    <message>
        <source>Failed to load changelog.&lt;br&gt;&lt;br&gt;Reason: %0</source>
        <translation>无法加载更新日志。&lt;br&gt;&lt;br&gt;原因：%0</translation>
    </message>
    <message>
        <source>No changes found.</source>
        <translation>未发现更改。</translation>
    </message>
    <message>
        <source>The server&apos;s reply is larger than %0.</source>
        <translation>服务器的回复超过 %0。</translation>
    </message>
</context>
<context>
    <name>BaseFrame</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>ColorCustomizer</name>
    <message>
        <source>Colors</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>当前</translation>
    </message>
    <message>
        <source>Select %0 color</source>
        <translation>选择%0颜色</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>删除预设</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the &apos;%0&apos; preset?</source>
        <translation>确定要删除预设“%0”吗？</translation>
    </message>
    <message>
        <source>Save to preset</source>
        <translation>保存到预设</translation>
    </message>
    <message>
        <source>Select which preset to save the current color setup to:</source>
        <translation>选择要保存当前颜色设置的预设：</translation>
    </message>
    <message>
        <source>Theme presets</source>
        <translation>主题预设</translation>
    </message>
    <message>
        <source>Save current to preset</source>
        <translation>将当前设置保存为预设</translation>
    </message>
</context>
<context>
    <name>ColorPickerButton</name>
    <message>
        <source>Click and hold down on the color picker button and drag to pick a color off the screen.</source>
        <translation>在取色按钮上按住鼠标并拖动，即可从屏幕上取色。</translation>
    </message>
</context>
<context>
    <name>ColorSelector</name>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select color</source>
        <translation>选择颜色</translation>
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
        <translation>复制 HEX 值到剪贴板</translation>
    </message>
    <message>
        <source>Copy CSS value to clipboard</source>
        <translation>复制 CSS 值到剪贴板</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>已复制到剪贴板！</translation>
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
        <translation>备注</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Comment %0</source>
        <translation>备注 %0</translation>
    </message>
    <message>
        <source>Comment warning</source>
        <translation>备注警告</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>丢弃</translation>
    </message>
    <message>
        <source>Are you sure you want to discard all changes?</source>
        <translation>确定要丢弃所有更改吗？</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>不再显示</translation>
    </message>
    <message>
        <source>Remember my choice</source>
        <translation>记住我的选择</translation>
    </message>
    <message>
        <source>Save choice</source>
        <translation>保存选择</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>已复制到剪贴板！</translation>
    </message>
    <message>
        <source>Marked area</source>
        <translation>标记区域</translation>
    </message>
    <message>
        <source>Copy name</source>
        <translation>复制名称</translation>
    </message>
    <message>
        <source>Copy source</source>
        <translation>复制来源</translation>
    </message>
    <message>
        <source>Copy origin</source>
        <translation>复制原点</translation>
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
        <translation>正在保存副本</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>正在复制</translation>
    </message>
    <message>
        <source>The clipboard holds nothing that can be pasted.</source>
        <translation>剪贴板中没有可以粘贴的内容。</translation>
    </message>
    <message>
        <source>Nothing could be read from the clipboard:
the program holding its contents handed over no data.
Try pasting again.</source>
        <translation>无法从剪贴板读取任何内容：
持有其内容的程序没有交出任何数据。
请再试一次粘贴。</translation>
    </message>
    <message>
        <source>The list of files on the clipboard is too long to arrive:
the program holding it did not hand it over within the %1 seconds a transfer is given.
Copy fewer files at a time; at most %2 can be pasted at once.</source>
        <translation>剪贴板上的文件列表太长，无法传送：
持有它的程序未在传送允许的 %1 秒内交出。
请一次复制较少的文件；一次最多可粘贴 %2 个。</translation>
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
        <translation>浏览</translation>
    </message>
    <message>
        <source>Default:</source>
        <translation>默认值：</translation>
    </message>
    <message>
        <source>%0 + Dbl click to restore default</source>
        <translation>%0 + 双击恢复默认值</translation>
    </message>
    <message>
        <source>On</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>应用更改</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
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
        <translation>下载内容大于 %0 字节。</translation>
    </message>
</context>
<context>
    <name>Draw</name>
    <message>
        <source>Drawing</source>
        <translation>绘图</translation>
    </message>
</context>
<context>
    <name>DrawToolbar</name>
    <message>
        <source>Hold %0 to aspect lock.</source>
        <translation>按住 %0 锁定宽高比。</translation>
    </message>
    <message>
        <source>Pen width</source>
        <translation>画笔宽度</translation>
    </message>
    <message>
        <source>Pen style</source>
        <translation>画笔样式</translation>
    </message>
    <message>
        <source>Drawing parented to %0.</source>
        <translation>绘图已设为 %0 的子项。</translation>
    </message>
    <message>
        <source>Hold %0 to draw horizontal or vertical lines.</source>
        <translation>按住 %0 绘制水平或垂直线。</translation>
    </message>
    <message>
        <source>Finish the line by pressing either %0, %1, or double click, or click the starting point to close the loop.&lt;br&gt;&lt;br&gt;Hold %2 to draw horizontal or vertical lines.</source>
        <translation>按 %0、%1 或双击完成线条，或点击起点闭合。&lt;br&gt;&lt;br&gt;按住 %2 绘制水平或垂直线。</translation>
    </message>
    <message>
        <source>Hold %0 when another tool is selected to temporarily switch to the eraser.</source>
        <translation>选择其他工具时按住 %0 可临时切换到橡皮擦。</translation>
    </message>
    <message>
        <source>Select pen color</source>
        <translation>选择画笔颜色</translation>
    </message>
</context>
<context>
    <name>EmptySceneWidget</name>
    <message>
        <source>Drag and drop images here</source>
        <translation>将图片拖放到此处</translation>
    </message>
    <message>
        <source>or</source>
        <translation>或</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Copy error to clipboard</source>
        <translation>复制错误到剪贴板</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>已复制到剪贴板！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>Source not found.</source>
        <translation>未找到来源。</translation>
    </message>
    <message>
        <source>Access denied: %0</source>
        <translation>拒绝访问：%0</translation>
    </message>
    <message>
        <source>Failed to install file associations for .brw files.</source>
        <translation>无法为 .brw 文件安装文件关联。</translation>
    </message>
    <message>
        <source>Failed to uninstall file associations for .brw files. Running Brimlow as admin might solve this problem.</source>
        <translation>无法卸载 .brw 文件的文件关联。以管理员身份运行 Brimlow 可能会解决此问题。</translation>
    </message>
    <message>
        <source>Could not open scene location.</source>
        <translation>无法打开场景位置。</translation>
    </message>
    <message>
        <source>Failed flushing changes to disk.</source>
        <translation>无法将更改写入磁盘。</translation>
    </message>
    <message>
        <source>Failed executing command line: %0</source>
        <translation>无法执行命令行：%0</translation>
    </message>
    <message>
        <source>Failed to restart Brimlow, please restart manually.</source>
        <translation>无法重新启动 Brimlow，请手动重新启动。</translation>
    </message>
    <message>
        <source>Failed to install thumbnail provider. A reinstall might solve this problem.</source>
        <translation>无法安装缩略图提供程序。重新安装可能会解决此问题。</translation>
    </message>
    <message>
        <source>Missing thumbnail handler: %0</source>
        <translation>缺少缩略图处理程序：%0</translation>
    </message>
    <message>
        <source>Regsvr returned exit code %0.</source>
        <translation>Regsvr 返回退出代码 %0。</translation>
    </message>
    <message>
        <source>Failed to uninstall thumbnail provider. A reinstall might solve this problem.</source>
        <translation>无法卸载缩略图提供程序。重新安装可能会解决此问题。</translation>
    </message>
    <message>
        <source>Invalid resource.</source>
        <translation>无效的资源。</translation>
    </message>
    <message>
        <source>Failed adding note.</source>
        <translation>添加便签失败。</translation>
    </message>
    <message>
        <source>Not enough images for slideshow.</source>
        <translation>图片数量不足，无法放映幻灯片。</translation>
    </message>
    <message>
        <source>Could not open link.</source>
        <translation>无法打开链接。</translation>
    </message>
    <message>
        <source>Could not open some sources.</source>
        <translation>无法打开部分来源。</translation>
    </message>
    <message>
        <source>Failed adding group.</source>
        <translation>添加组失败。</translation>
    </message>
    <message>
        <source>Failed adding drawing.</source>
        <translation>添加绘图失败。</translation>
    </message>
    <message>
        <source>Failed loading image from file.</source>
        <translation>从文件加载图片失败。</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image data.</source>
        <translation>从数据加载图片失败：图片数据为空。</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image loaded.</source>
        <translation>从数据加载图片失败：加载的图片为空。</translation>
    </message>
    <message>
        <source>Failed loading image from %0.</source>
        <translation>从 %0 加载图片失败。</translation>
    </message>
    <message>
        <source>Unrecognized image format. (%0)</source>
        <translation>无法识别的图片格式。(%0)</translation>
    </message>
    <message>
        <source>Failed writing %0 to disk.</source>
        <translation>将 %0 写入磁盘失败。</translation>
    </message>
    <message>
        <source>Failed writing image data to format %0.</source>
        <translation>将图片数据写入 %0 格式失败。</translation>
    </message>
    <message>
        <source>No images found in folder.</source>
        <translation>文件夹中未找到图片。</translation>
    </message>
    <message>
        <source>Failed opening image.</source>
        <translation>打开图片失败。</translation>
    </message>
    <message>
        <source>Failed opening images.</source>
        <translation>打开图片失败。</translation>
    </message>
    <message>
        <source>Performance mode &apos;Cache on disk&apos; failed to create a folder to store temporary image data. Falling back to the &apos;In memory&apos; performance mode.</source>
        <translation>性能模式“磁盘缓存”无法创建用于存放临时图片数据的文件夹。将改用“内存”性能模式。</translation>
    </message>
    <message>
        <source>Tried to cache invalid image.</source>
        <translation>尝试缓存无效的图片。</translation>
    </message>
    <message>
        <source>Tried to cache invalid movie.</source>
        <translation>尝试缓存无效的动画。</translation>
    </message>
    <message>
        <source>File is not a movie.</source>
        <translation>文件不是动画。</translation>
    </message>
    <message>
        <source>Movie has too few frames.</source>
        <translation>动画帧数过少。</translation>
    </message>
    <message>
        <source>Failed to discard stale autosaves.</source>
        <translation>无法丢弃过时的自动保存。</translation>
    </message>
    <message>
        <source>Could not recover any images.</source>
        <translation>未能恢复任何图片。</translation>
    </message>
    <message>
        <source>Encountered error while trying to force open scene.</source>
        <translation>尝试强制打开场景时出错。</translation>
    </message>
    <message>
        <source>Some images could not be recovered.</source>
        <translation>部分图片无法恢复。</translation>
    </message>
    <message>
        <source>Recovered %0 images.</source>
        <translation>已恢复 %0 张图片。</translation>
    </message>
    <message>
        <source>Corrupt image data sections encountered in %0.</source>
        <translation>在 %0 中发现损坏的图片数据段。</translation>
    </message>
    <message>
        <source>Failed to clean up file.</source>
        <translation>清理文件失败。</translation>
    </message>
    <message>
        <source>Failed to load image metadata, the save file might be corrupt.</source>
        <translation>加载图片元数据失败，存档文件可能已损坏。</translation>
    </message>
    <message>
        <source>Open failed.</source>
        <translation>打开失败。</translation>
    </message>
    <message>
        <source>Failed opening %0.</source>
        <translation>打开 %0 失败。</translation>
    </message>
    <message>
        <source>Failed to verify the integrity of the file to open.</source>
        <translation>无法验证要打开的文件的完整性。</translation>
    </message>
    <message>
        <source>Failed to load image metadata.</source>
        <translation>加载图片元数据失败。</translation>
    </message>
    <message>
        <source>Failed to migrate file to latest save file format.</source>
        <translation>无法将文件迁移到最新的存档文件格式。</translation>
    </message>
    <message>
        <source>Could not open save file.</source>
        <translation>无法打开存档文件。</translation>
    </message>
    <message>
        <source>Failed to load previous scene state.</source>
        <translation>加载之前的场景状态失败。</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0), you are currently using Brimlow %1. Please update to be able to open it.</source>
        <translation>此 Brimlow 文件来自更新版本的 Brimlow (%0)，您当前使用的是 Brimlow %1。请更新后再打开。</translation>
    </message>
    <message>
        <source>The save file was saved with a newer version of Brimlow, please update to be able to open it.</source>
        <translation>此存档文件由更新版本的 Brimlow 保存，请更新后再打开。</translation>
    </message>
    <message>
        <source>Unrecognized Brimlow save file.</source>
        <translation>无法识别的 Brimlow 存档文件。</translation>
    </message>
    <message>
        <source>Failed to update saved status of the temporary save file. All changes were saved successfully but upcoming changes might encounter issues unless this is resolved.</source>
        <translation>无法更新临时存档文件的保存状态。所有更改均已成功保存，但除非解决此问题，后续更改可能会遇到问题。</translation>
    </message>
    <message>
        <source>The Brimlow file you are trying to open is corrupt and can not be opened.</source>
        <translation>您尝试打开的 Brimlow 文件已损坏，无法打开。</translation>
    </message>
    <message>
        <source>Corrupt metadata encountered in %0.</source>
        <translation>在 %0 中发现损坏的元数据。</translation>
    </message>
    <message>
        <source>Failed to recover data from %0.</source>
        <translation>无法从 %0 恢复数据。</translation>
    </message>
    <message>
        <source>Recover failed.</source>
        <translation>恢复失败。</translation>
    </message>
    <message>
        <source>Failed to clean up file before saving.</source>
        <translation>保存前清理文件失败。</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location. No existing file has been modified.</source>
        <translation>无法写入存档文件。请尝试保存到其他位置。现有文件均未被修改。</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location.</source>
        <translation>无法写入存档文件。请尝试保存到其他位置。</translation>
    </message>
    <message>
        <source>Save failed.</source>
        <translation>保存失败。</translation>
    </message>
    <message>
        <source>Failed writing file header.</source>
        <translation>写入文件头失败。</translation>
    </message>
    <message>
        <source>Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>磁盘“%1”上至少需要 %0。</translation>
    </message>
    <message>
        <source>Not enough space to save.</source>
        <translation>空间不足，无法保存。</translation>
    </message>
    <message>
        <source>Could not open file for save.</source>
        <translation>无法打开要保存的文件。</translation>
    </message>
    <message>
        <source>Failed writing thumbnail.</source>
        <translation>写入缩略图失败。</translation>
    </message>
    <message>
        <source>Failed to clean up after restoring previous autosave. You may be asked to restore this file again next time you start Brimlow until this issue is resolved.</source>
        <translation>恢复之前的自动保存后清理失败。在此问题解决之前，下次启动 Brimlow 时可能会再次要求您恢复此文件。</translation>
    </message>
    <message>
        <source>The last change failed to save to temporary storage and will not be included in this save operation until that issue is resolved.</source>
        <translation>上一次更改未能保存到临时存储，在该问题解决之前，不会包含在本次保存操作中。</translation>
    </message>
    <message>
        <source>Failed saving last change to memory, the following issue must be resolved before continuing.</source>
        <translation>无法将上一次更改保存到内存，必须先解决以下问题才能继续。</translation>
    </message>
    <message>
        <source>Database is locked, wait until it is unlocked and try again. Please report this issue to the Brimlow developers.</source>
        <translation>数据库已锁定，请等待解锁后重试。请将此问题报告给 Brimlow 开发者。</translation>
    </message>
    <message>
        <source>Couldn&apos;t find anything to recover.</source>
        <translation>找不到可恢复的内容。</translation>
    </message>
    <message>
        <source>Failed to open recovery file.</source>
        <translation>打开恢复文件失败。</translation>
    </message>
    <message>
        <source>Failed to operate on the temporary save file.</source>
        <translation>无法操作临时存档文件。</translation>
    </message>
    <message>
        <source>Failed to access the temporary save file, please resolve the following problems to be able to continue.</source>
        <translation>无法访问临时存档文件，请解决以下问题以便继续。</translation>
    </message>
    <message>
        <source>Encountered an invalid file version: Version loaded: %0 from %1.</source>
        <translation>遇到无效的文件版本：已加载版本 %0，来自 %1。</translation>
    </message>
    <message>
        <source>Failed copying some items.</source>
        <translation>复制部分项目失败。</translation>
    </message>
    <message>
        <source>Failed to export some images.</source>
        <translation>导出部分图片失败。</translation>
    </message>
    <message>
        <source>Failed to export images.</source>
        <translation>导出图片失败。</translation>
    </message>
    <message>
        <source>Failed to export scene.</source>
        <translation>导出场景失败。</translation>
    </message>
    <message>
        <source>Failed duplicating some items.</source>
        <translation>创建部分项目的副本失败。</translation>
    </message>
    <message>
        <source>Image modify operation encountered errors.</source>
        <translation>修改图片时遇到错误。</translation>
    </message>
    <message>
        <source>Relinking failed.</source>
        <translation>重新链接失败。</translation>
    </message>
    <message>
        <source>Received paste data was invalid.</source>
        <translation>收到的粘贴数据无效。</translation>
    </message>
    <message>
        <source>Encountered errors while pasting.</source>
        <translation>粘贴时遇到错误。</translation>
    </message>
    <message>
        <source>Encountered errors while sending paste data.</source>
        <translation>发送粘贴数据时遇到错误。</translation>
    </message>
    <message>
        <source>Can&apos;t paste between Brimlow instances of different versions.</source>
        <translation>无法在不同版本的 Brimlow 实例之间粘贴。</translation>
    </message>
    <message>
        <source>Unable to setup directory structure for update copy.</source>
        <translation>无法为更新副本建立目录结构。</translation>
    </message>
    <message>
        <source>Unable to copy file to update space: %0 -&gt; %1</source>
        <translation>无法将文件复制到更新空间：%0 -&gt; %1</translation>
    </message>
    <message>
        <source>Failed to copy update files.</source>
        <translation>复制更新文件失败。</translation>
    </message>
    <message>
        <source>Could not create temporary update directory.</source>
        <translation>无法创建临时更新目录。</translation>
    </message>
    <message>
        <source>Unable to restore file: %0 -&gt; %1</source>
        <translation>无法恢复文件：%0 -&gt; %1</translation>
    </message>
    <message>
        <source>Update failed, Brimlow might need to be reinstalled. Please report the following error to the developers:</source>
        <translation>更新失败，可能需要重新安装 Brimlow。请将以下错误报告给开发者：</translation>
    </message>
    <message>
        <source>Failed to download files.</source>
        <translation>下载文件失败。</translation>
    </message>
    <message>
        <source>Download of file %0 failed: %1</source>
        <translation>下载文件 %0 失败：%1</translation>
    </message>
    <message>
        <source>Failed to create path for downloaded file %0.</source>
        <translation>无法为下载的文件 %0 创建路径。</translation>
    </message>
    <message>
        <source>The server provided invalid file paths.</source>
        <translation>服务器提供了无效的文件路径。</translation>
    </message>
    <message>
        <source>No files to download, all files are up to date.</source>
        <translation>没有要下载的文件，所有文件均为最新。</translation>
    </message>
    <message>
        <source>There is not enough space on the disk for the temporary update files. Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>磁盘空间不足，无法存放临时更新文件。磁盘“%1”上至少需要 %0。</translation>
    </message>
    <message>
        <source>Failed closing processes. If the update fails try restarting the computer.</source>
        <translation>关闭进程失败。如果更新失败，请尝试重新启动计算机。</translation>
    </message>
    <message>
        <source>Failed to create space for update files.</source>
        <translation>无法为更新文件创建空间。</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>更新已取消。</translation>
    </message>
    <message>
        <source>Failed to copy %0 to %1.</source>
        <translation>无法将 %0 复制到 %1。</translation>
    </message>
    <message>
        <source>Failed installing dependencies.</source>
        <translation>安装依赖项失败。</translation>
    </message>
    <message>
        <source>Failed to run dot_clean to merge extended file attributes.</source>
        <translation>运行 dot_clean 合并扩展文件属性失败。</translation>
    </message>
    <message>
        <source>Failed to fetch version data.</source>
        <translation>获取版本数据失败。</translation>
    </message>
    <message>
        <source>Failed to move %0 to %1.</source>
        <translation>无法将 %0 移动到 %1。</translation>
    </message>
    <message>
        <source>Failed to set file permissions for %0.</source>
        <translation>无法设置 %0 的文件权限。</translation>
    </message>
    <message>
        <source>Update failed. Check details or try downloading Brimlow again.</source>
        <translation>更新失败。请查看详细信息或尝试重新下载 Brimlow。</translation>
    </message>
    <message>
        <source>Sufficient permissions were not granted for file %0. Tried pkexec, gksudo, sudo -A... please install/configure one of them or manually download and install an updated package.</source>
        <translation>未获得文件 %0 的足够权限。已尝试 pkexec、gksudo、sudo -A...请安装/配置其中之一，或手动下载并安装更新的软件包。</translation>
    </message>
    <message>
        <source>Failed to create symbolic link for file %0.</source>
        <translation>无法为文件 %0 创建符号链接。</translation>
    </message>
    <message>
        <source>Failed to create temporary directory structure for %0.</source>
        <translation>无法为 %0 创建临时目录结构。</translation>
    </message>
    <message>
        <source>Failed to write downloaded files.</source>
        <translation>写入下载的文件失败。</translation>
    </message>
    <message>
        <source>Your version of Brimlow is up to date.</source>
        <translation>您的 Brimlow 已是最新版本。</translation>
    </message>
    <message>
        <source>Checksum of file %0 was %1, server said %2.</source>
        <translation>文件 %0 的校验和为 %1，服务器给出的是 %2。</translation>
    </message>
    <message>
        <source>Verification of downloaded files failed.</source>
        <translation>下载文件验证失败。</translation>
    </message>
    <message>
        <source>The image is too large to load: %0 x %1 pixels.</source>
        <translation>图片过大，无法加载：%0 x %1 像素。</translation>
    </message>
    <message>
        <source>Other images are being loaded: no room is left for this one now (%0 x %1 pixels). Try again once they are shown.</source>
        <translation>其他图片正在加载：暂时没有空间加载此图片（%0 x %1 像素）。请在它们显示后重试。</translation>
    </message>
    <message>
        <source>Failed to save the log to %0: %1</source>
        <translation>无法将日志保存到 %0：%1</translation>
    </message>
    <message>
        <source>Not enough memory for an image of %0 x %1 pixels.</source>
        <translation>内存不足，无法容纳 %0 x %1 像素的图片。</translation>
    </message>
    <message>
        <source>%0 files hold at most %1 pixels a side.</source>
        <translation>%0 文件每边最多 %1 像素。</translation>
    </message>
    <message>
        <source>An image of %0 x %1 pixels is past the image library&apos;s limits for %2 files.</source>
        <translation>%0 x %1 像素的图片超出了图像库对 %2 文件的限制。</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>已取消。</translation>
    </message>
    <message>
        <source>Could not find the file manager process: %0</source>
        <translation>找不到文件管理器进程：%0</translation>
    </message>
    <message>
        <source>This kind of %0 image cannot be shown: %1.</source>
        <translation>无法显示这种 %0 图像：%1。</translation>
    </message>
    <message>
        <source>1-bit gray with alpha</source>
        <translation>带 Alpha 通道的 1 位灰度</translation>
    </message>
    <message>
        <source>OS/2 Huffman 1D compression</source>
        <translation>OS/2 Huffman 1D 压缩</translation>
    </message>
    <message>
        <source>OS/2 RLE24 compression</source>
        <translation>OS/2 RLE24 压缩</translation>
    </message>
    <message>
        <source>The image file is cut short: its pixels end before the picture does.</source>
        <translation>图像文件不完整：像素数据在图片结束之前就已中断。</translation>
    </message>
    <message>
        <source>The image file is damaged: its header does not describe a picture that can be read.</source>
        <translation>图像文件已损坏：其文件头未描述可读取的图片。</translation>
    </message>
    <message>
        <source>Unrecognized image format. This kind of file cannot be opened as an image.</source>
        <translation>无法识别的图像格式。此类文件无法作为图像打开。</translation>
    </message>
    <message>
        <source>Nothing is saved in place of %0: it is not a file but a folder, pipe, socket or device, and it is left as it is.</source>
        <translation>未在 %0 的位置保存任何内容：它不是文件，而是文件夹、管道、套接字或设备，保持原样不变。</translation>
    </message>
    <message>
        <source>The naming template &quot;%0&quot; can not be used: it must name a file inside the chosen folder, so it may not contain &quot;/&quot; or &quot;\&quot;, nor be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>无法使用命名模板“%0”：它必须指定所选文件夹中的文件，因此不能包含“/”或“\”，也不能是“.”或“..”。</translation>
    </message>
    <message>
        <source>deep data</source>
        <translation>深度数据</translation>
    </message>
    <message>
        <source>no colour channels</source>
        <translation>没有颜色通道</translation>
    </message>
    <message>
        <source>CIELab colours</source>
        <translation>CIELab 颜色</translation>
    </message>
    <message>
        <source>e-sYCC colours</source>
        <translation>e-sYCC 颜色</translation>
    </message>
    <message>
        <source>colours of an unknown kind</source>
        <translation>未知类型的颜色</translation>
    </message>
    <message>
        <source>components that make no picture</source>
        <translation>无法组成图像的分量</translation>
    </message>
    <message>
        <source>uncompressed pictures</source>
        <translation>未压缩的图像</translation>
    </message>
    <message>
        <source>floating-point pixels</source>
        <translation>浮点像素</translation>
    </message>
    <message>
        <source>16 bits a channel</source>
        <translation>每通道 16 位</translation>
    </message>
    <message>
        <source>indexed colours</source>
        <translation>索引颜色</translation>
    </message>
    <message>
        <source>YUV pixels</source>
        <translation>YUV 像素</translation>
    </message>
    <message>
        <source>uncompressed layers</source>
        <translation>未压缩的图层</translation>
    </message>
    <message>
        <source>layers without transparency</source>
        <translation>没有透明度的图层</translation>
    </message>
    <message>
        <source>multichannel pictures</source>
        <translation>多通道图像</translation>
    </message>
    <message>
        <source>%1 compression</source>
        <translation>%1 压缩</translation>
    </message>
    <message>
        <source>pictures coded as %1</source>
        <translation>以 %1 编码的图像</translation>
    </message>
    <message>
        <source>pixel format %1</source>
        <translation>像素格式 %1</translation>
    </message>
    <message>
        <source>pixels of %1 bits</source>
        <translation>%1 位的像素</translation>
    </message>
    <message>
        <source>%1 bits a channel</source>
        <translation>每通道 %1 位</translation>
    </message>
    <message>
        <source>files of format version %1</source>
        <translation>格式版本为 %1 的文件</translation>
    </message>
    <message>
        <source>more than %1 channels</source>
        <translation>超过 %1 个通道</translation>
    </message>
</context>
<context>
    <name>FeedbackToast</name>
    <message>
        <source>Hey! How&apos;s the Beta?</source>
        <translation>嘿！Beta 版用得怎么样？</translation>
    </message>
    <message>
        <source>Share your thoughts in a quick feedback survey. Your input is invaluable! ✨</source>
        <translation>欢迎参与简短的反馈调查，分享您的想法。您的意见非常宝贵！✨</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>知道了！</translation>
    </message>
    <message>
        <source>You can always provide feedback through the feedback button &lt;span&gt;☺&lt;/span&gt; in the title bar.</source>
        <translation>您随时可以通过标题栏中的反馈按钮 &lt;span&gt;☺&lt;/span&gt; 提供反馈。</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>反馈</translation>
    </message>
    <message>
        <source>Give feedback</source>
        <translation>提供反馈</translation>
    </message>
    <message>
        <source>Maybe later</source>
        <translation>以后再说</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>不再询问</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>Frame</name>
    <message>
        <source>Restore</source>
        <translation>还原</translation>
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
        <translation>已启用始终置顶</translation>
    </message>
    <message>
        <source>Always on top disabled</source>
        <translation>已关闭始终置顶</translation>
    </message>
    <message>
        <source>Always on bottom enabled</source>
        <translation>已启用始终置底</translation>
    </message>
    <message>
        <source>Always on bottom disabled</source>
        <translation>已关闭始终置底</translation>
    </message>
    <message>
        <source>Disable always on top</source>
        <translation>关闭始终置顶</translation>
    </message>
    <message>
        <source>Disable always on top of %0</source>
        <translation>关闭置顶于 %0</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>始终置顶</translation>
    </message>
    <message>
        <source>Click on a window to attach Brimlow</source>
        <translation>点击一个窗口以附加 Brimlow</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>Always on top of %0</source>
        <translation>始终置顶于 %0</translation>
    </message>
    <message>
        <source>Disabled always on top of %0</source>
        <translation>已关闭置顶于 %0</translation>
    </message>
</context>
<context>
    <name>GraphicsDrawItem</name>
    <message>
        <source>Drawing</source>
        <translation>绘图</translation>
    </message>
</context>
<context>
    <name>GraphicsGroupItem</name>
    <message>
        <source>Group</source>
        <translation>组</translation>
    </message>
</context>
<context>
    <name>GraphicsImageItem</name>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>原点</translation>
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
        <translation>帧</translation>
    </message>
    <message>
        <source>Resource locked</source>
        <translation>资源已锁定</translation>
    </message>
    <message>
        <source>Missing image</source>
        <translation>缺失图片</translation>
    </message>
    <message>
        <source>Double click to retry</source>
        <translation>双击重试</translation>
    </message>
    <message>
        <source>Double click to browse</source>
        <translation>双击浏览</translation>
    </message>
</context>
<context>
    <name>GraphicsItem</name>
    <message>
        <source>Item</source>
        <translation>项目</translation>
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
        <translation>便签</translation>
    </message>
</context>
<context>
    <name>GraphicsView</name>
    <message>
        <source>Parented to %0.</source>
        <translation>已设为 %0 的子项。</translation>
    </message>
    <message>
        <source>Item cannot be parented to its own child.</source>
        <translation>项目不能设为其自身子项的子项。</translation>
    </message>
    <message>
        <source>Already parented to %0.</source>
        <translation>已经是 %0 的子项。</translation>
    </message>
    <message>
        <source>Note parented to %0.</source>
        <translation>便签已设为 %0 的子项。</translation>
    </message>
    <message>
        <source>You are about to open %0 image sources. Are you sure you want to continue?</source>
        <translation>您将要打开 %0 个图片来源。确定要继续吗？</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>选择要链接的文件</translation>
    </message>
    <message>
        <source>%0 + Click to open</source>
        <translation>%0 + 单击打开</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open location</source>
        <translation>%0 + %1 + 单击打开位置</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open scene in a new window</source>
        <translation>%0 + %1 + 单击在新窗口中打开场景</translation>
    </message>
    <message>
        <source>Open source warning</source>
        <translation>打开来源警告</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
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
        <translation>组</translation>
    </message>
    <message>
        <source>Group background color</source>
        <translation>组背景颜色</translation>
    </message>
    <message>
        <source>Lock group</source>
        <translation>锁定组</translation>
    </message>
    <message>
        <source>When a group is locked, attempting to select anything inside it will select the group instead. &lt;b&gt;Double-click&lt;/b&gt; an item in a locked group to select items inside.</source>
        <translation>组锁定后，尝试选择其中的任何内容都会改为选中该组。在锁定的组中&lt;b&gt;双击&lt;/b&gt;项目即可选择组内的项目。</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>GroupToolbar</name>
    <message>
        <source>Select background color</source>
        <translation>选择背景颜色</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Controls&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For more in depth help refer to the &lt;a href=&quot;%0/handbook/%1&quot;&gt;handbook&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;These are Brimlow&apos;s most basic controls:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Move window&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Open menu&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Select images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;left click/drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Focus images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;double left click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoom to pointer&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll wheel&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pan Scene&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll click drag&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;To see all controls and set them yourself, check&lt;br&gt;out &lt;a href=&quot;:/keybinder&quot;&gt;keyboard shortcuts&lt;/a&gt; and the &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;default shortcuts&lt;/a&gt;&lt;br&gt;web page for more details.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Support&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For troubleshooting, please consult the &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;.&lt;br&gt;For additional help, submitting bug reports,&lt;br&gt;suggestions, or anything else you might&lt;br&gt;want to tell us, visit the &lt;a href=&quot;%0/forum&quot;&gt;forums&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;About Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;控制&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;更深入的帮助请参阅&lt;a href=&quot;%0/handbook/%1&quot;&gt;手册&lt;/a&gt;。&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;以下是 Brimlow 最基本的控制方式：&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;移动窗口&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;右键拖动&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;打开菜单&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;右键单击&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;选择图片&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;左键单击/拖动&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;聚焦图片&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;左键双击&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;以指针为中心缩放&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;滚动滚轮&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;平移场景&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;按住滚轮拖动&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;要查看并自行设置所有控制方式，请参阅&lt;br&gt;&lt;a href=&quot;:/keybinder&quot;&gt;键盘快捷键&lt;/a&gt;以及&lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;默认快捷键&lt;/a&gt;&lt;br&gt;网页了解更多详情。&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;支持&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;如需排查问题，请查阅&lt;a href=&quot;%0/support.php#faq&quot;&gt;常见问题&lt;/a&gt;。&lt;br&gt;如需更多帮助、提交错误报告、&lt;br&gt;提出建议，或有任何其他&lt;br&gt;想告诉我们的内容，请访问&lt;a href=&quot;%0/forum&quot;&gt;论坛&lt;/a&gt;。&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;关于 Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>ImageConvertRule</name>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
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
        <translation>面积</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>in</source>
        <translation>属于</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>询问</translation>
    </message>
</context>
<context>
    <name>ImageExportSettingsWidget</name>
    <message>
        <source>Export images</source>
        <translation>导出图片</translation>
    </message>
    <message>
        <source>Exporting with cropping is not supported when exporting to original format.</source>
        <translation>导出为原始格式时不支持带裁剪导出。</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Scene name</source>
        <translation>场景名称</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
</context>
<context>
    <name>ImageExporter</name>
    <message>
        <source>Rendering scene</source>
        <translation>正在渲染场景</translation>
    </message>
    <message>
        <source>Exporting scene</source>
        <translation>正在导出场景</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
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
        <translation>导出</translation>
    </message>
    <message>
        <source>Export warning</source>
        <translation>导出警告</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%0 already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation>%0 已存在。&lt;br&gt;要替换它吗？</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>%0&lt;br&gt;Choose a smaller size or another format.</source>
        <translation>%0&lt;br&gt;请选择更小的尺寸或其他格式。</translation>
    </message>
    <message>
        <source>Exporting images</source>
        <translation>正在导出图片</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>导出图片</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Opening images</source>
        <translation>正在打开图片</translation>
    </message>
    <message>
        <source>Nothing was loaded: the list names %1 files or addresses.
At most %2 can be loaded at once.</source>
        <translation>未加载任何内容：列表包含 %1 个文件或地址。
一次最多可加载 %2 个。</translation>
    </message>
    <message>
        <source>A board opens by itself: %1 was opened, and these files given with it were not:</source>
        <translation>画板只能单独打开：已打开 %1，与它一同给出的这些文件未打开：</translation>
    </message>
</context>
<context>
    <name>ImageManagementDialog</name>
    <message>
        <source>Manage images</source>
        <translation>管理图片</translation>
    </message>
    <message>
        <source>Change image resolutions</source>
        <translation>更改图片分辨率</translation>
    </message>
    <message>
        <source>Downscale or disable downscaling for selected images. Downscaling is applied in runtime only, to improve performance and reduce memory usage, without altering the original image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>缩小所选图片或取消其缩小。缩小仅在运行时生效，用于提升性能并减少内存占用，不会修改原始图片数据。要使分辨率更改永久生效并减小文件大小，请同时启用缩小和“优化图片”。</translation>
    </message>
    <message>
        <source>Optimize images</source>
        <translation>优化图片</translation>
    </message>
    <message>
        <source>Optimize images by changing image formats and choosing to discard cropped pixels. Optimizing alters the original image data to improve saving and loading performance, and to reduce save file size.</source>
        <translation>通过更改图片格式并选择是否丢弃裁剪掉的像素来优化图片。优化会修改原始图片数据，以提升保存和加载性能，并减小存档文件大小。</translation>
    </message>
    <message>
        <source>Any downscaling the image has will be made permanent. Disable downscaling first to keep the original size.</source>
        <translation>图片现有的缩小都将永久生效。要保留原始尺寸，请先取消缩小。</translation>
    </message>
    <message>
        <source>Change image locations</source>
        <translation>更改图片位置</translation>
    </message>
    <message>
        <source>Change where image data is stored. Embedded images&apos; data is stored in the save file, while linked images reference separate files on disk. To change the default storage method see the setting &quot;Embed local images in save file&quot;.</source>
        <translation>更改图片数据的存储位置。嵌入图片的数据存储在存档文件中，链接图片则引用磁盘上的单独文件。要更改默认存储方式，请参阅设置“将本地图片嵌入存档文件”。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Image resolution</source>
        <translation>图片分辨率</translation>
    </message>
    <message>
        <source>Downscale images that exceed the set maximum dimensions or disable any existing downscaling.&lt;br&gt;&lt;br&gt;Downscaling does not alter image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>缩小超出设定最大尺寸的图片，或取消现有的缩小。&lt;br&gt;&lt;br&gt;缩小不会修改图片数据。要使分辨率更改永久生效并减小文件大小，请同时启用缩小和“优化图片”。</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>最大宽度</translation>
    </message>
    <message>
        <source>Images that exceed the set width will be downscaled.</source>
        <translation>超出设定宽度的图片将被缩小。</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>最大高度</translation>
    </message>
    <message>
        <source>Images that exceed the set height will be downscaled.</source>
        <translation>超出设定高度的图片将被缩小。</translation>
    </message>
    <message>
        <source>Discard cropped data</source>
        <translation>丢弃裁剪数据</translation>
    </message>
    <message>
        <source>Cropped pixels will be deleted/discarded from cropped images.</source>
        <translation>裁剪掉的像素将从裁剪后的图片中删除/丢弃。</translation>
    </message>
    <message>
        <source>Image data location</source>
        <translation>图片数据位置</translation>
    </message>
    <message>
        <source>&lt;b&gt;Link&lt;/b&gt; stores image data at an external location and reference them from the save file. Will export all previously embedded images and/or change location of already linked images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Embed&lt;/b&gt; stores image data directly within the save file. Will embed any previously linked images.</source>
        <translation>&lt;b&gt;链接&lt;/b&gt;将图片数据存储在外部位置，并在存档文件中引用。将导出所有之前嵌入的图片，和/或更改已链接图片的位置。&lt;br&gt;&lt;br&gt;&lt;b&gt;嵌入&lt;/b&gt;将图片数据直接存储在存档文件中。将嵌入所有之前链接的图片。</translation>
    </message>
    <message>
        <source>Relink already linked images</source>
        <translation>重新链接已链接的图片</translation>
    </message>
    <message>
        <source>If an image is linked, selecting this option will create a new copy at the chosen location and update the link accordingly.</source>
        <translation>如果图片是链接的，选择此项将在所选位置创建新副本并相应地更新链接。</translation>
    </message>
    <message>
        <source>Link to existing sources</source>
        <translation>链接到现有来源</translation>
    </message>
    <message>
        <source>If an embedded images&apos; source exists on a local disk, link to that instead of exporting the embedded image to the save location.</source>
        <translation>如果嵌入图片的来源存在于本地磁盘上，则链接到该来源，而不是将嵌入图片导出到保存位置。</translation>
    </message>
    <message>
        <source>Replace existing images</source>
        <translation>替换现有图片</translation>
    </message>
    <message>
        <source>Choose whether to overwrite existing images at the destination or assign a unique name when exporting.</source>
        <translation>选择导出时是覆盖目标位置的现有图片，还是分配一个唯一名称。</translation>
    </message>
    <message>
        <source>Invalid export directory, please select an existing location.</source>
        <translation>导出目录无效，请选择一个已存在的位置。</translation>
    </message>
    <message>
        <source>Apply image modifications</source>
        <translation>应用图片修改</translation>
    </message>
    <message numerus="yes">
        <source>Changes will be applied on %n image(s).</source>
        <translation>
            <numerusform>更改将应用于 %n 张图片。</numerusform>
        </translation>
    </message>
    <message>
        <source>This change can&apos;t be undone.</source>
        <translation>此更改无法撤销。</translation>
    </message>
    <message>
        <source>This feature is in beta and may be unstable, it&apos;s recommended to back up your scene before using the feature.</source>
        <translation>此功能处于测试阶段，可能不稳定，建议在使用前备份场景。</translation>
    </message>
</context>
<context>
    <name>ImageManagementHandler</name>
    <message>
        <source>Images were modified successfully!</source>
        <translation>图片修改成功！</translation>
    </message>
</context>
<context>
    <name>ImageManagementPreview</name>
    <message numerus="yes">
        <source>%n image(s) will be affected</source>
        <translation>
            <numerusform>将影响 %n 张图片</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %0</source>
        <translation>已选择：%0</translation>
    </message>
    <message>
        <source>Images: %0</source>
        <translation>图片：%0</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>No images will be affected by the selected settings.</source>
        <translation>所选设置不会影响任何图片。</translation>
    </message>
    <message>
        <source>Original image file data will be altered due to Optimize image settings.</source>
        <translation>由于“优化图片”设置，原始图片文件数据将被修改。</translation>
    </message>
    <message numerus="yes">
        <source>Used by %n item(s) in the scene.</source>
        <translation>
            <numerusform>场景中有 %n 个项目使用。</numerusform>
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
        <translation>丢弃裁剪数据</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>旧</translation>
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
        <translation>正在修改图片</translation>
    </message>
</context>
<context>
    <name>KeyBinder</name>
    <message>
        <source>Remove alias</source>
        <translation>移除别名</translation>
    </message>
    <message>
        <source>Add alias</source>
        <translation>添加别名</translation>
    </message>
    <message>
        <source>System global shortcut.</source>
        <translation>系统全局快捷键。</translation>
    </message>
    <message>
        <source>Bind error</source>
        <translation>绑定错误</translation>
    </message>
    <message>
        <source>%0 can&apos;t be bound to left mouse button only. Doing this would impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>%0 不能只绑定到鼠标左键。这样做会影响您点击界面中的按钮或输入框等内容。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Bind warning</source>
        <translation>绑定警告</translation>
    </message>
    <message>
        <source>Are you sure you want to bind %0 to the left mouse button only? Doing this might impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>确定要将 %0 只绑定到鼠标左键吗？这样做可能会影响您点击界面中的按钮或输入框等内容。</translation>
    </message>
    <message>
        <source>Bind</source>
        <translation>绑定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind %0?</source>
        <translation>确定要解除绑定 %0 吗？</translation>
    </message>
    <message>
        <source>Binding is already in use by:</source>
        <translation>该绑定已被以下项使用：</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind them?</source>
        <translation>确定要解除它们的绑定吗？</translation>
    </message>
    <message>
        <source>Unbind warning</source>
        <translation>解除绑定警告</translation>
    </message>
    <message>
        <source>Unbind</source>
        <translation>解除绑定</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the alias %0 from %1?</source>
        <translation>确定要从 %1 中移除别名 %0 吗？</translation>
    </message>
    <message>
        <source>System global</source>
        <translation>系统全局</translation>
    </message>
    <message>
        <source>Makes the shortcut work no matter which application is currently in focus on your desktop.</source>
        <translation>无论桌面上当前哪个应用程序处于焦点，快捷键都能生效。</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>空</translation>
    </message>
    <message>
        <source>Mouse buttons</source>
        <translation>鼠标按键</translation>
    </message>
    <message>
        <source>Mouse buttons can be used for both continuous and trigger actions. Extra mouse buttons can also be bound.</source>
        <translation>鼠标按键可用于持续操作和触发操作。也可以绑定额外的鼠标按键。</translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation>键盘按键</translation>
    </message>
    <message>
        <source>Specifies which keyboard keys that needs to be pressed to trigger the action.&lt;br&gt;&lt;br&gt;For non-English letter keys Brimlow will try to figure out if it is a standard shortcut key or, if not, allow you to use that letter key when binding your shortcuts.</source>
        <translation>指定触发该操作需要按下的键盘按键。&lt;br&gt;&lt;br&gt;对于非英文字母键，Brimlow 会尝试判断它是否为标准快捷键；如果不是，则允许您在绑定快捷键时使用该字母键。</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Add alias for %0</source>
        <translation>为 %0 添加别名</translation>
    </message>
    <message>
        <source>Rebind %0</source>
        <translation>重新绑定 %0</translation>
    </message>
    <message>
        <source>Selected shortcut conflicts with a shortcut that you&apos;re currently editing. Assign a different shortcut or finish editing the previous shortcut first.</source>
        <translation>所选快捷键与您正在编辑的快捷键冲突。请指定其他快捷键，或先完成编辑之前的快捷键。</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Licenses</source>
        <translation>许可证</translation>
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
        <translation>&lt;a href=&quot;%0&quot;&gt;网站&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>保存日志</translation>
    </message>
    <message>
        <source>Select log file name</source>
        <translation>选择日志文件名</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>日志文件</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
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
        <translation>当前场景中仍有未保存的更改。退出前要保存吗？</translation>
    </message>
    <message>
        <source>Please wait, still loading...</source>
        <translation>请稍候，仍在加载...</translation>
    </message>
    <message>
        <source>Canvas locked</source>
        <translation>画布已锁定</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before clearing?</source>
        <translation>当前场景中仍有未保存的更改。清空前要保存吗？</translation>
    </message>
    <message>
        <source>Canceling</source>
        <translation>正在取消</translation>
    </message>
    <message>
        <source>Disable this mode by giving the Brimlow window focus.</source>
        <translation>让 Brimlow 窗口获得焦点即可关闭此模式。</translation>
    </message>
    <message>
        <source>The only way to disable this mode will be through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>关闭此模式的唯一方法是通过任务栏缩略图按钮或键盘快捷键 (%0)。</translation>
    </message>
    <message>
        <source>Are you sure you want Brimlow to ignore mouse events?</source>
        <translation>确定要让 Brimlow 忽略鼠标事件吗？</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>鼠标穿透</translation>
    </message>
    <message>
        <source>Transparent to mouse enabled</source>
        <translation>已启用鼠标穿透</translation>
    </message>
    <message>
        <source>Transparent to mouse disabled</source>
        <translation>已关闭鼠标穿透</translation>
    </message>
    <message>
        <source>Are you sure you want to enable Overlay mode?</source>
        <translation>确定要启用叠加模式吗？</translation>
    </message>
    <message>
        <source>To add images in Overlay Mode either drag drop onto existing images or use the open images action (%1)</source>
        <translation>要在叠加模式下添加图片，可将其拖放到现有图片上，或使用“打开图片”操作 (%1)</translation>
    </message>
    <message>
        <source>Disable this mode through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>可通过任务栏缩略图按钮或键盘快捷键 (%0) 关闭此模式。</translation>
    </message>
    <message>
        <source>Overlay mode</source>
        <translation>叠加模式</translation>
    </message>
    <message>
        <source>Overlay mode enabled</source>
        <translation>已启用叠加模式</translation>
    </message>
    <message>
        <source>Overlay mode disabled</source>
        <translation>已关闭叠加模式</translation>
    </message>
    <message>
        <source>Help improve Brimlow with data?</source>
        <translation>愿意提供数据帮助改进 Brimlow 吗？</translation>
    </message>
    <message>
        <source>Don&apos;t allow</source>
        <translation>不允许</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>允许</translation>
    </message>
    <message>
        <source>Help us make Brimlow better by sending anonymous data and statistics about usage. No personal data or images will be sent. You can turn this off at any time in settings.</source>
        <translation>发送匿名的使用数据和统计信息，帮助我们改进 Brimlow。不会发送任何个人数据或图片。您可以随时在设置中关闭此功能。</translation>
    </message>
    <message>
        <source> Learn more.</source>
        <translation> 了解更多。</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>Image already exists</source>
        <translation>图片已存在</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>保留两者</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>将选择应用于此队列</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>记住对以后文件的选择</translation>
    </message>
    <message>
        <source>A file named %0 already exists. Would you like to replace the existing image or keep both and rename the new image?</source>
        <translation>已存在名为 %0 的文件。要替换现有图片，还是保留两者并重命名新图片？</translation>
    </message>
    <message>
        <source>Disable transparent to mouse mode</source>
        <translation>关闭鼠标穿透模式</translation>
    </message>
    <message>
        <source>Enable transparent to mouse mode</source>
        <translation>启用鼠标穿透模式</translation>
    </message>
    <message>
        <source>Disable overlay mode</source>
        <translation>关闭叠加模式</translation>
    </message>
    <message>
        <source>Enable overlay mode</source>
        <translation>启用叠加模式</translation>
    </message>
    <message>
        <source>Canvas locked, unlock with %0.</source>
        <translation>画布已锁定，使用 %0 解锁。</translation>
    </message>
    <message>
        <source>Canvas locked, unlock through the context menu.</source>
        <translation>画布已锁定，可通过右键菜单解锁。</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Configure custom optimization rules.</source>
        <translation>配置自定义优化规则。</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>立即检查</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>卸载</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>View log</source>
        <translation>查看日志</translation>
    </message>
    <message>
        <source>Brimlow</source>
        <translation>Brimlow</translation>
    </message>
    <message>
        <source>Tray icon mode enabled!</source>
        <translation>已启用托盘图标模式！</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before updating?</source>
        <translation>当前场景中仍有未保存的更改。更新前要保存吗？</translation>
    </message>
    <message>
        <source>Window locked</source>
        <translation>窗口已锁定</translation>
    </message>
    <message>
        <source>Window unlocked</source>
        <translation>窗口已解锁</translation>
    </message>
    <message>
        <source>Canvas unlocked</source>
        <translation>画布已解锁</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>Save successful!</source>
        <translation>保存成功！</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>将所选项目导出为场景</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>导出场景</translation>
    </message>
    <message>
        <source>Select location for temporary directory</source>
        <translation>选择临时目录的位置</translation>
    </message>
    <message>
        <source>uninstall</source>
        <translation>卸载</translation>
    </message>
    <message>
        <source>install</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>成功</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>安装</translation>
    </message>
    <message>
        <source>uninstalled</source>
        <translation>卸载</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>正在检查...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>This will %0 file associations for .brw files in the file manager. Are you sure?</source>
        <translation>这将%0文件管理器中 .brw 文件的文件关联。确定吗？</translation>
    </message>
    <message>
        <source>Successfully %0 file associations. You might need to restart the file manager for this to take effect.</source>
        <translation>已成功%0文件关联。可能需要重新启动文件管理器才能生效。</translation>
    </message>
    <message>
        <source>This will %0 the thumbnail provider for .brw files in the file manager. Are you sure?</source>
        <translation>这将%0文件管理器中 .brw 文件的缩略图提供程序。确定吗？</translation>
    </message>
    <message>
        <source>There is no language &quot;%1&quot;: the texts are shown in English.</source>
        <translation>没有名为“%1”的语言：文本以英语显示。</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read.
It was kept as %2.
The settings start from their defaults.</source>
        <translation>无法读取设置文件 %1。
它已保留为 %2。
设置将从默认值开始。</translation>
    </message>
    <message>
        <source>Some values in %1 did not fit.
These settings are back at their defaults:
%2</source>
        <translation>%1 中的部分值不符合要求。
以下设置已恢复为默认值：
%2</translation>
    </message>
    <message>
        <source>Nothing could be read from the drop:
the program it came from handed over no data.
Try dropping again.</source>
        <translation>无法从拖放中读取任何内容：
拖出它的程序没有交出任何数据。
请再拖放一次。</translation>
    </message>
    <message>
        <source>The command line sets settings that Brimlow does not have.
They were not written:
%1</source>
        <translation>命令行设置了 Brimlow 没有的设置。
它们未被写入：
%1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 key bindings for an action.
Only the first %2 are used for:
%3</source>
        <translation>%1 中一个操作的快捷键超过 %2 个。
仅使用前 %2 个的操作：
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
        <translation>以第一个为准</translation>
    </message>
</context>
<context>
    <name>Note</name>
    <message>
        <source>Text color</source>
        <translation>文字颜色</translation>
    </message>
    <message>
        <source>Text highlight color</source>
        <translation>文字突出显示颜色</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>粗体</translation>
    </message>
    <message>
        <source>Toggle bold text</source>
        <translation>切换粗体</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>斜体</translation>
    </message>
    <message>
        <source>Toggle italic text</source>
        <translation>切换斜体</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>下划线</translation>
    </message>
    <message>
        <source>Toggle text underline</source>
        <translation>切换下划线</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>删除线</translation>
    </message>
    <message>
        <source>Toggle text strikethrough</source>
        <translation>切换删除线</translation>
    </message>
    <message>
        <source>Insert link</source>
        <translation>插入链接</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>项目符号列表</translation>
    </message>
    <message>
        <source>Toggle bulleted list</source>
        <translation>切换项目符号列表</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>编号列表</translation>
    </message>
    <message>
        <source>Toggle numbered list</source>
        <translation>切换编号列表</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>清单</translation>
    </message>
    <message>
        <source>Toggle checklist</source>
        <translation>切换清单</translation>
    </message>
    <message>
        <source>Increase indentation</source>
        <translation>增加缩进</translation>
    </message>
    <message>
        <source>Decrease indentation</source>
        <translation>减少缩进</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>左对齐</translation>
    </message>
    <message>
        <source>Align text left</source>
        <translation>文字左对齐</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>居中对齐</translation>
    </message>
    <message>
        <source>Align text center</source>
        <translation>文字居中对齐</translation>
    </message>
    <message>
        <source>Align justify</source>
        <translation>两端对齐</translation>
    </message>
    <message>
        <source>Align text justify</source>
        <translation>文字两端对齐</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>右对齐</translation>
    </message>
    <message>
        <source>Align text right</source>
        <translation>文字右对齐</translation>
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
        <translation>输入 &apos;* &apos; 开始新的项目符号列表。</translation>
    </message>
    <message>
        <source>Type &apos;1. &apos; to start a new numbered list.</source>
        <translation>输入 &apos;1. &apos; 开始新的编号列表。</translation>
    </message>
    <message>
        <source>Type &apos;[ ] &apos; to start a new checklist.</source>
        <translation>输入 &apos;[ ] &apos; 开始新的清单。</translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation>增大字号</translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation>减小字号</translation>
    </message>
    <message>
        <source>Select next font</source>
        <translation>选择下一个字体</translation>
    </message>
    <message>
        <source>Select previous font</source>
        <translation>选择上一个字体</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Text background color</source>
        <translation>文字背景颜色</translation>
    </message>
    <message>
        <source>Auto size</source>
        <translation>自动大小</translation>
    </message>
    <message>
        <source>Toggle note auto size</source>
        <translation>切换便签自动大小</translation>
    </message>
    <message>
        <source>Toggle style</source>
        <translation>切换样式</translation>
    </message>
    <message>
        <source>Toggle note style</source>
        <translation>切换便签样式</translation>
    </message>
    <message>
        <source>Multi Note</source>
        <translation>多个便签</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>便签</translation>
    </message>
</context>
<context>
    <name>NoteEditingToolbar</name>
    <message>
        <source>Nothing was pasted into the note: a note holds only text, and the clipboard holds none.
To paste a picture, finish editing the note and paste it onto the board.</source>
        <translation>没有内容粘贴到便笺中：便笺只能容纳文本，而剪贴板中没有文本。
要粘贴图片，请结束编辑便笺，然后将其粘贴到画板上。</translation>
    </message>
</context>
<context>
    <name>NoteToolbar</name>
    <message>
        <source>Select highlight color</source>
        <translation>选择突出显示颜色</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>选择背景颜色</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>选择文字颜色</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>宽松</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>紧凑</translation>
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
        <translation>对齐...</translation>
    </message>
    <message>
        <source>Distribute...</source>
        <translation>分布...</translation>
    </message>
    <message>
        <source>Normalize...</source>
        <translation>统一...</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste warning</source>
        <translation>粘贴警告</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>粘贴</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>You are about to paste %0 characters into a note. This might significantly slow down performance. Are you sure you want to continue?</source>
        <translation>您将要向便签中粘贴 %0 个字符。这可能会显著降低性能。确定要继续吗？</translation>
    </message>
</context>
<context>
    <name>PasteLoader</name>
    <message>
        <source>Pasting</source>
        <translation>正在粘贴</translation>
    </message>
    <message>
        <source>Sending paste data</source>
        <translation>正在发送粘贴数据</translation>
    </message>
</context>
<context>
    <name>PlatformHandler</name>
    <message>
        <source>Brimlow scene</source>
        <translation>Brimlow 场景</translation>
    </message>
    <message>
        <source>Open scene</source>
        <translation>打开场景</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>打开图片</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>Play / Pause</source>
        <translation>播放/暂停</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>下一帧</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>上一帧</translation>
    </message>
    <message>
        <source>Show all frames</source>
        <translation>显示所有帧</translation>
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
        <translation>帧</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延迟</translation>
    </message>
</context>
<context>
    <name>ProgressWidget</name>
    <message>
        <source>Cancel load</source>
        <translation>取消加载</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the load operation?</source>
        <translation>确定要取消加载操作吗？</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>正在加载</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>Edited %n second(s) ago</source>
        <translation>
            <numerusform>%n 秒前编辑</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n minute(s) ago</source>
        <translation>
            <numerusform>%n 分钟前编辑</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n hour(s) ago</source>
        <translation>
            <numerusform>%n 小时前编辑</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n day(s) ago</source>
        <translation>
            <numerusform>%n 天前编辑</numerusform>
        </translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>取消固定</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>导出图片</translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation>已嵌入</translation>
    </message>
</context>
<context>
    <name>RecentFilesHandler</name>
    <message>
        <source>Remove from the list of recent files?</source>
        <translation>要从最近文件列表中移除吗？</translation>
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
        <translation>浏览</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>最近</translation>
    </message>
    <message>
        <source>Unpin recent file warning</source>
        <translation>取消固定最近文件警告</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>取消固定</translation>
    </message>
    <message>
        <source>Are you sure you want to unpin the selected file? Since it hasn&apos;t been loaded in a while it won&apos;t show up in recent files after unpinning.</source>
        <translation>确定要取消固定所选文件吗？由于它已有一段时间未加载，取消固定后将不会出现在最近文件中。</translation>
    </message>
    <message>
        <source>Remove recent file warning</source>
        <translation>移除最近文件警告</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected file from the list of recent files?</source>
        <translation>确定要从最近文件列表中移除所选文件吗？</translation>
    </message>
</context>
<context>
    <name>RegularFileReader</name>
    <message>
        <source>Not a regular file.</source>
        <translation>不是常规文件。</translation>
    </message>
    <message>
        <source>The file is too large (%0 bytes).</source>
        <translation>文件过大（%0 字节）。</translation>
    </message>
</context>
<context>
    <name>RelinkDialog</name>
    <message>
        <source>Missing external images</source>
        <translation>缺失的外部图片</translation>
    </message>
    <message>
        <source>Some local images could not be opened. Re-link or replace them below.</source>
        <translation>部分本地图片无法打开。请在下方重新链接或替换它们。</translation>
    </message>
    <message>
        <source>You can double click missing images later to re-link them.</source>
        <translation>您可以稍后双击缺失的图片来重新链接。</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>原因</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>解决方案</translation>
    </message>
    <message>
        <source>Delete unresolved</source>
        <translation>删除未解决项</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Re-link folder</source>
        <translation>重新链接文件夹</translation>
    </message>
    <message>
        <source>Re-link</source>
        <translation>重新链接</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>保留</translation>
    </message>
    <message>
        <source>Delete unresolved warning</source>
        <translation>删除未解决项警告</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all unresolved missing images?&lt;br&gt;&lt;br&gt;If you keep them they can be re-linked at a later time.</source>
        <translation>确定要删除所有未解决的缺失图片吗？&lt;br&gt;&lt;br&gt;如果保留，以后仍可重新链接。</translation>
    </message>
</context>
<context>
    <name>RelinkHandler</name>
    <message>
        <source>Relink %0</source>
        <translation>重新链接 %0</translation>
    </message>
    <message>
        <source>or %0</source>
        <translation>或 %0</translation>
    </message>
    <message>
        <source>or use the context menu</source>
        <translation>或使用右键菜单</translation>
    </message>
    <message>
        <source>to open re-link window</source>
        <translation>打开重新链接窗口</translation>
    </message>
    <message>
        <source>Replace %0</source>
        <translation>替换 %0</translation>
    </message>
</context>
<context>
    <name>RelinkTableDelegate</name>
    <message>
        <source>Re-linking...</source>
        <translation>正在重新链接...</translation>
    </message>
    <message>
        <source>Successfully re-linked!</source>
        <translation>重新链接成功！</translation>
    </message>
    <message>
        <source>Could not find image on disk.</source>
        <translation>在磁盘上找不到图片。</translation>
    </message>
    <message>
        <source>Failed to open file: %0</source>
        <translation>无法打开文件：%0</translation>
    </message>
</context>
<context>
    <name>Relinker</name>
    <message>
        <source>Relinking image</source>
        <translation>正在重新链接图片</translation>
    </message>
</context>
<context>
    <name>RemoveRecentDialog</name>
    <message>
        <source>Could not open file</source>
        <translation>无法打开文件</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>从最近使用中移除</translation>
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
        <translation>要覆盖的文件不可写：%0</translation>
    </message>
    <message>
        <source>Source file %0 does not exist.</source>
        <translation>源文件 %0 不存在。</translation>
    </message>
    <message>
        <source>Could not create temporary save file %0: %1</source>
        <translation>无法创建临时存档文件 %0：%1</translation>
    </message>
    <message>
        <source>Not enough free space on &apos;%0&apos;. Required: %1, available: %2.</source>
        <translation>“%0”上的可用空间不足。需要：%1，可用：%2。</translation>
    </message>
    <message>
        <source>Source file %0 can not be copied to %1: %2.</source>
        <translation>无法将源文件 %0 复制到 %1：%2。</translation>
    </message>
    <message>
        <source>Writing aborted by application.</source>
        <translation>写入被应用程序中止。</translation>
    </message>
    <message>
        <source>Could not overwrite save file %0: %1</source>
        <translation>无法覆盖存档文件 %0：%1</translation>
    </message>
    <message>
        <source>The copy ended early</source>
        <translation>复制提前结束</translation>
    </message>
    <message>
        <source>The name %0 holds bytes that are not valid UTF-8: Brimlow cannot write a file of that name. Choose another name.</source>
        <translation>名称 %0 含有无效的 UTF-8 字节：Brimlow 无法写入该名称的文件。请选择其他名称。</translation>
    </message>
    <message>
        <source>%0 was saved, but the system could not confirm that it reached the disk: %1</source>
        <translation>%0 已保存，但系统无法确认其已写入磁盘：%1</translation>
    </message>
</context>
<context>
    <name>SaveFileLoader</name>
    <message>
        <source>Attempting to recover scene</source>
        <translation>正在尝试恢复场景</translation>
    </message>
    <message>
        <source>Opening scene</source>
        <translation>正在打开场景</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0). Some features are unavailable until Brimlow is updated.</source>
        <translation>此 Brimlow 文件来自更新版本的 Brimlow (%0)。在更新 Brimlow 之前，部分功能不可用。</translation>
    </message>
    <message>
        <source>Saving scene</source>
        <translation>正在保存场景</translation>
    </message>
    <message>
        <source>This might take longer than usual.</source>
        <translation>这可能比平时耗时更长。</translation>
    </message>
    <message>
        <source>A legacy scene file holds at most %0 items and %0 images.</source>
        <translation>旧版场景文件最多容纳 %0 个项目和 %0 张图片。</translation>
    </message>
    <message>
        <source>Updating incorrect metadata...</source>
        <translation>正在更新错误的元数据...</translation>
    </message>
    <message>
        <source>Updating format information...</source>
        <translation>正在更新格式信息...</translation>
    </message>
    <message>
        <source>Failed updating image data, trying to rebuild it...</source>
        <translation>更新图片数据失败，正在尝试重建...</translation>
    </message>
    <message>
        <source>Scanning for images</source>
        <translation>正在扫描图片</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>正在尝试恢复图片</translation>
    </message>
    <message>
        <source>%0 and %1 more</source>
        <translation>%0 以及另外 %1 张</translation>
    </message>
    <message>
        <source>The restored board is not tied to %0, so that saving it does not replace that file. Save it under a new name.</source>
        <translation>恢复的画板不再关联到 %0，因此保存时不会替换该文件。请以新名称保存。</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave are damaged: their bytes differ from what was stored. They show as missing pictures, to relink to a whole copy: %2.</source>
        <translation>此自动保存的 %1 张图片中有 %0 张已损坏：其数据与保存时不同。它们显示为缺失的图片，可重新链接到完好的副本：%2。</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave were stored without a checksum and could not be checked: %2.</source>
        <translation>此自动保存的 %1 张图片中有 %0 张在保存时没有校验和，无法检查：%2。</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this board are damaged: their bytes differ from what the board recorded for them. Without anyone to answer whether to open it anyway, it is not opened: %2.</source>
        <translation>此画板的 %1 张图片中有 %0 张已损坏：其数据与画板为其记录的不同。由于无人回答是否仍要打开，画板未打开：%2。</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow. Some features are unavailable until Brimlow is updated.</source>
        <translation>此 Brimlow 文件来自更新版本的 Brimlow。在更新 Brimlow 之前，部分功能不可用。</translation>
    </message>
    <message>
        <source>Checking pictures... %0%</source>
        <translation>正在检查图片... %0%</translation>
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
        <translation>确定要在关闭场景时自动&lt;b&gt;保存&lt;/b&gt;未保存的更改吗？</translation>
    </message>
    <message>
        <source>Yes, always save</source>
        <translation>是，始终保存</translation>
    </message>
    <message>
        <source>No, always ask</source>
        <translation>否，始终询问</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>丢弃</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;discard&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>确定要在关闭场景时自动&lt;b&gt;丢弃&lt;/b&gt;未保存的更改吗？</translation>
    </message>
    <message>
        <source>Yes, always discard</source>
        <translation>是，始终丢弃</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Unsaved warning</source>
        <translation>未保存警告</translation>
    </message>
    <message>
        <source>Legacy Brimlow scene</source>
        <translation>旧版 Brimlow 场景</translation>
    </message>
    <message>
        <source>Brimlow scene</source>
        <translation>Brimlow 场景</translation>
    </message>
    <message>
        <source>Save scene</source>
        <translation>保存场景</translation>
    </message>
    <message>
        <source>Save warning</source>
        <translation>保存警告</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Legacy save format can be opened with older versions of Brimlow but might not support some newer features. Are you sure you want to continue?</source>
        <translation>旧版存档格式可以用旧版本的 Brimlow 打开，但可能不支持部分新功能。确定要继续吗？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>The file you are about to overwrite is write protected. Do you want to try to overwrite it anyway?</source>
        <translation>您要覆盖的文件受写保护。仍要尝试覆盖吗？</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before loading?</source>
        <translation>当前场景中仍有未保存的更改。加载前要保存吗？</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>忽略</translation>
    </message>
    <message>
        <source>External change detected</source>
        <translation>检测到外部更改</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>This scene has been changed externally, do you want to reload it?</source>
        <translation>此场景已在外部被更改，要重新加载吗？</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it. Are you sure you want to overwrite it?</source>
        <translation>您要覆盖的文件在您打开后已在 Brimlow 之外被更改。确定要覆盖吗？</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt (incorrect signature).</source>
        <translation>您尝试打开的文件可能已损坏（签名不正确）。</translation>
    </message>
    <message>
        <source>Brimlow can attempt to recover as much data as possible, do you want to continue?</source>
        <translation>Brimlow 可以尝试恢复尽可能多的数据，要继续吗？</translation>
    </message>
    <message>
        <source>Try to recover</source>
        <translation>尝试恢复</translation>
    </message>
    <message>
        <source>Load error</source>
        <translation>加载错误</translation>
    </message>
    <message>
        <source>Open anyway (unstable)</source>
        <translation>仍然打开（不稳定）</translation>
    </message>
    <message>
        <source>What would you like to do?</source>
        <translation>您想要怎么做？</translation>
    </message>
    <message>
        <source>Attempt to recover the image data by force loading only the images(notes and image positions will be lost).</source>
        <translation>通过仅强制加载图片来尝试恢复图片数据（便签和图片位置将丢失）。</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>仍然打开</translation>
    </message>
    <message>
        <source>(not recommended)</source>
        <translation>（不推荐）</translation>
    </message>
    <message>
        <source>Might make Brimlow unstable, cause a crash or create a corrupt save file.</source>
        <translation>可能导致 Brimlow 不稳定、崩溃或生成损坏的存档文件。</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt.</source>
        <translation>您尝试打开的文件可能已损坏。</translation>
    </message>
    <message>
        <source>You are about to overwrite a file saved with a newer version of Brimlow (%0). This will discard any uses of new features in this scene, are you sure you want to overwrite it?</source>
        <translation>您将要覆盖由更新版本的 Brimlow (%0) 保存的文件。这将丢弃此场景中对新功能的所有使用，确定要覆盖吗？</translation>
    </message>
    <message>
        <source>Convert to new format</source>
        <translation>转换为新格式</translation>
    </message>
    <message>
        <source>Legacy save format</source>
        <translation>旧版存档格式</translation>
    </message>
    <message>
        <source>Keep old format</source>
        <translation>保留旧格式</translation>
    </message>
    <message>
        <source>Remember my choice for this file</source>
        <translation>记住我对此文件的选择</translation>
    </message>
    <message>
        <source>This file was saved in an older version of Brimlow.</source>
        <translation>此文件是用旧版本的 Brimlow 保存的。</translation>
    </message>
    <message>
        <source>Convert to the new file format for:</source>
        <translation>转换为新文件格式可获得：</translation>
    </message>
    <message>
        <source>Faster saving and loading</source>
        <translation>更快的保存和加载</translation>
    </message>
    <message>
        <source>Less disk space usage</source>
        <translation>更少的磁盘空间占用</translation>
    </message>
    <message>
        <source>Original image file formats are kept (instead of png conversion)</source>
        <translation>保留原始图片文件格式（而不是转换为 png）</translation>
    </message>
    <message>
        <source>Once converted, this scene can no longer be opened in older versions of Brimlow.</source>
        <translation>转换后，此场景将无法再用旧版本的 Brimlow 打开。</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it and is no longer recognized as a Brimlow scene. Are you sure you want to overwrite it?</source>
        <translation>您要覆盖的文件在您打开后已在 Brimlow 之外被更改，且不再被识别为 Brimlow 场景。确定要覆盖吗？</translation>
    </message>
    <message>
        <source>Open warning</source>
        <translation>打开警告</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>The folder of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>此画板所在的文件夹 %0 已不存在：它已被重命名、移动或删除。请选择保存画板的位置。</translation>
    </message>
    <message>
        <source>The file of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>此画板的文件 %0 已不存在：它已被重命名、移动或删除。请选择保存画板的位置。</translation>
    </message>
    <message>
        <source>Without anyone to answer whether to recover it, it is not opened.</source>
        <translation>由于无人回答是否要恢复它，它未被打开。</translation>
    </message>
</context>
<context>
    <name>SceneSerializerSqlite</name>
    <message>
        <source>Optimizing save file</source>
        <translation>正在优化存档文件</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>正在尝试恢复图片</translation>
    </message>
    <message>
        <source>Scanning file</source>
        <translation>正在扫描文件</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Application opacity</source>
        <translation>应用程序不透明度</translation>
    </message>
    <message>
        <source>Globally adjust opacity of the window.</source>
        <translation>全局调整窗口的不透明度。</translation>
    </message>
    <message>
        <source>Rounded window corners</source>
        <translation>圆角窗口</translation>
    </message>
    <message>
        <source>Set window style on all windows except the main window.</source>
        <translation>应用于除主窗口外的所有窗口。</translation>
    </message>
    <message>
        <source>Application font</source>
        <translation>应用程序字体</translation>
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
        <translation>边框</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>选区</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本</translation>
    </message>
    <message>
        <source>Text hover</source>
        <translation>悬停文本</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>Menu background</source>
        <translation>菜单背景</translation>
    </message>
    <message>
        <source>Menu border</source>
        <translation>菜单边框</translation>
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
        <translation>危险</translation>
    </message>
    <message>
        <source>Input background</source>
        <translation>输入框背景</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>玻璃</translation>
    </message>
    <message>
        <source>Custom1</source>
        <translation>自定义 1</translation>
    </message>
    <message>
        <source>Custom2</source>
        <translation>自定义 2</translation>
    </message>
    <message>
        <source>Custom3</source>
        <translation>自定义 3</translation>
    </message>
    <message>
        <source>Custom4</source>
        <translation>自定义 4</translation>
    </message>
    <message>
        <source>Toggle visibility and snapping to the grid.</source>
        <translation>切换网格的显示和吸附。</translation>
    </message>
    <message>
        <source>Enables precise placement in relation to the grid.</source>
        <translation>启用相对于网格的精确放置。</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>Item background</source>
        <translation>项目背景</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>网格</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>画布</translation>
    </message>
    <message>
        <source>Canvas background</source>
        <translation>画布背景</translation>
    </message>
    <message>
        <source>Auto optimize imported images</source>
        <translation>自动优化导入的图片</translation>
    </message>
    <message>
        <source>Automatically downscale or convert images when they are added to a scene to reduce resource usage, load times and file sizes. Select a preset in the drop down or define custom rules with the configure button.&lt;br&gt;&lt;br&gt;&lt;b&gt;Off&lt;/b&gt; don&apos;t optimize.&lt;br&gt;&lt;br&gt;&lt;b&gt;Large image warning&lt;/b&gt; shows a warning when an image larger than 20mb is loaded, and asks if it should be converted to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimize large images&lt;/b&gt; automatically converts images larger than 20mb to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Always optimize&lt;/b&gt; automatically converts all images to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Custom&lt;/b&gt; uses the rules configured with the configure button.&lt;br&gt;&lt;br&gt;Note that this setting only applies to images added to a scene. Images already in a scene are not affected by this setting, they can be managed with the manage images dialog instead.</source>
        <translation>在图片添加到场景时自动缩小或转换图片，以减少资源占用、加载时间和文件大小。在下拉列表中选择预设，或使用配置按钮定义自定义规则。&lt;br&gt;&lt;br&gt;&lt;b&gt;关闭&lt;/b&gt;：不进行优化。&lt;br&gt;&lt;br&gt;&lt;b&gt;大图片警告&lt;/b&gt;：加载大于 20mb 的图片时显示警告，并询问是否将其转换为 JPG/PNG。&lt;br&gt;&lt;br&gt;&lt;b&gt;优化大图片&lt;/b&gt;：自动将大于 20mb 的图片转换为 JPG/PNG。&lt;br&gt;&lt;br&gt;&lt;b&gt;始终优化&lt;/b&gt;：自动将所有图片转换为 JPG/PNG。&lt;br&gt;&lt;br&gt;&lt;b&gt;自定义&lt;/b&gt;：使用通过配置按钮设置的规则。&lt;br&gt;&lt;br&gt;请注意，此设置仅适用于添加到场景的图片。场景中已有的图片不受此设置影响，可改用“管理图片”对话框进行管理。</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>时间间隔</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow.</source>
        <translation>调整幻灯片放映中每张图片的显示时长。</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>Step order</source>
        <translation>播放顺序</translation>
    </message>
    <message>
        <source>Set in which order images should be shown in the slideshow.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordered&lt;/b&gt; shows images in the order in the hierarchy view.&lt;br&gt;&lt;br&gt;&lt;b&gt;Shuffle&lt;/b&gt; will randomize the order, but make sure every image is shown once before looping.&lt;br&gt;&lt;br&gt;&lt;b&gt;Random&lt;/b&gt; shows images in a completely random order.</source>
        <translation>设置幻灯片放映中图片的显示顺序。&lt;br&gt;&lt;br&gt;&lt;b&gt;顺序&lt;/b&gt;：按层级视图中的顺序显示图片。&lt;br&gt;&lt;br&gt;&lt;b&gt;洗牌&lt;/b&gt;：随机排列顺序，但确保每张图片在循环前都显示一次。&lt;br&gt;&lt;br&gt;&lt;b&gt;随机&lt;/b&gt;：以完全随机的顺序显示图片。</translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation>顺序</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>洗牌</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>随机</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>淡出</translation>
    </message>
    <message>
        <source>Set which part of the slideshow controls UI should fade out when inactive. Set to &lt;b&gt;Controls&lt;/b&gt; to keep the timer ring visible.</source>
        <translation>设置幻灯片放映控制界面中哪些部分在闲置时淡出。设为&lt;b&gt;控件&lt;/b&gt;可保持计时圆环可见。</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>控件</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Select all text on note edit</source>
        <translation>编辑便签时全选文字</translation>
    </message>
    <message>
        <source>Set whether double clicking on a note selects all text or only enters edit mode.</source>
        <translation>设置双击便签时是全选文字，还是仅进入编辑模式。</translation>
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
        <translation>启动时显示最近文件</translation>
    </message>
    <message>
        <source>Toggle whether to show recently opened files and their thumbnails when no scene is open.</source>
        <translation>设置在未打开场景时是否显示最近打开的文件及其缩略图。</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>性能</translation>
    </message>
    <message>
        <source>Saving and loading</source>
        <translation>保存和加载</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>键盘快捷键</translation>
    </message>
    <message>
        <source>System</source>
        <translation>系统</translation>
    </message>
    <message>
        <source>Temporary directory changes will only take effect after restarting Brimlow.</source>
        <translation>临时目录的更改将在重新启动 Brimlow 后生效。</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>首选项</translation>
    </message>
    <message>
        <source>Restores all settings available in the settings dialog to default.</source>
        <translation>将设置对话框中的所有设置恢复为默认值。</translation>
    </message>
    <message>
        <source>Warning dialogs</source>
        <translation>警告对话框</translation>
    </message>
    <message>
        <source>This will reset all &apos;don&apos;t show again&apos; and &apos;remember my choice&apos; checkboxes in warning dialogs.</source>
        <translation>这将重置警告对话框中所有“不再显示”和“记住我的选择”复选框。</translation>
    </message>
    <message>
        <source>Restores the default color theme and window appearance settings.</source>
        <translation>恢复默认的颜色主题和窗口外观设置。</translation>
    </message>
    <message>
        <source>Restores the default keyboard shortcuts.</source>
        <translation>恢复默认的键盘快捷键。</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>File association (.brw)</source>
        <translation>文件关联 (.brw)</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>日志记录</translation>
    </message>
    <message>
        <source>Drag and drop items into groups</source>
        <translation>将项目拖放到组中</translation>
    </message>
    <message>
        <source>Enable or disable drag and drop to insert items into groups. When disabled, add items to groups via the Hierarchy view.</source>
        <translation>启用或禁用通过拖放将项目插入组中。禁用时，可通过层级视图将项目添加到组中。</translation>
    </message>
    <message>
        <source>Clipboard copy image max size</source>
        <translation>剪贴板复制图片最大尺寸</translation>
    </message>
    <message>
        <source>Limit clipboard copy image size to the set pixel limit to speed up copying and use less system resources.</source>
        <translation>将复制到剪贴板的图片尺寸限制在设定的像素上限内，以加快复制速度并减少系统资源占用。</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Disable downscaling</source>
        <translation>取消缩小</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Select which image format to convert the image to. Optimal will pick between JPG or PNG depending on the presence of an alpha channel.</source>
        <translation>选择要将图片转换成的格式。“最优”会根据是否含有 Alpha 通道在 JPG 和 PNG 之间选择。</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>最优</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>链接</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>嵌入</translation>
    </message>
    <message>
        <source>Save location</source>
        <translation>保存位置</translation>
    </message>
    <message>
        <source>Naming</source>
        <translation>命名</translation>
    </message>
    <message>
        <source>Specify a template to use for naming the exported images or create your own by using the following substitutions:&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - Original name&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - Sequence number&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - Sequence number with leading zeroes&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - Scene name&lt;br&gt;&lt;br&gt;An empty template will result in the original name.</source>
        <translation>指定用于命名导出图片的模板，或使用以下替换符创建自己的模板：&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - 原始名称&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - 序号&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - 带前导零的序号&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - 场景名称&lt;br&gt;&lt;br&gt;模板为空时将使用原始名称。</translation>
    </message>
    <message>
        <source>Set whether to include the canvas background or only render transparency where the exported images have transparency.</source>
        <translation>设置是包含画布背景，还是仅在导出图片有透明区域的地方渲染透明。</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>边框</translation>
    </message>
    <message>
        <source>Set whether to include image borders or not.</source>
        <translation>设置是否包含图片边框。</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>子项</translation>
    </message>
    <message>
        <source>Set whether to include unselected child items like drawings and notes when exporting the images.</source>
        <translation>设置导出图片时是否包含未选中的子项，如绘图和便签。</translation>
    </message>
    <message>
        <source>Select which format to be used for the export. The original format option can only be used if the Export cropping option is disabled.</source>
        <translation>选择导出使用的格式。只有在禁用“导出裁剪”选项时才能使用原始格式选项。</translation>
    </message>
    <message>
        <source>Export cropping</source>
        <translation>导出裁剪</translation>
    </message>
    <message>
        <source>Export only the currently cropped area.</source>
        <translation>仅导出当前裁剪的区域。</translation>
    </message>
    <message>
        <source>Number of recent opened files</source>
        <translation>最近打开文件数</translation>
    </message>
    <message>
        <source>Set the number of recently opened files under Open &gt; Open recent... in the right click menu.</source>
        <translation>设置右键菜单中“打开 &gt; 最近打开...”下显示的最近打开文件数量。</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>间隔</translation>
    </message>
    <message>
        <source>Set the interval for how often periodic saves occur, in minutes.</source>
        <translation>设置定期保存的间隔时间，以分钟为单位。</translation>
    </message>
    <message>
        <source>Enable periodic saving</source>
        <translation>启用定期保存</translation>
    </message>
    <message>
        <source>Enable to periodically save your current scene at set intervals, set in minutes.&lt;br&gt;&lt;br&gt;Use it to make sure the open .brw file is updated without manually saving. If the current scene is not saved yet, this does nothing. Any unsaved changes are always stored to a temporary file, so this setting is not needed to make sure no changes are lost.</source>
        <translation>启用后按设定的间隔（以分钟为单位）定期保存当前场景。&lt;br&gt;&lt;br&gt;可用于确保已打开的 .brw 文件无需手动保存即可保持更新。如果当前场景尚未保存，则此项不起作用。所有未保存的更改始终会存储到临时文件中，因此无需此设置也不会丢失任何更改。</translation>
    </message>
    <message>
        <source>Generate scene thumbnails</source>
        <translation>生成场景缩略图</translation>
    </message>
    <message>
        <source>Set whether to generate thumbnails when saving scenes. Disable this setting to speed up saving when using the No cache peformance mode.</source>
        <translation>设置保存场景时是否生成缩略图。使用“无缓存”性能模式时，禁用此设置可加快保存速度。</translation>
    </message>
    <message>
        <source>Ask every time</source>
        <translation>每次都询问</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>丢弃</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Unsaved scene behavior</source>
        <translation>未保存场景的处理方式</translation>
    </message>
    <message>
        <source>Set what to do when a scene with unsaved changes is closed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ask every time&lt;/b&gt; shows a dialog asking what to do.&lt;br&gt;&lt;br&gt;&lt;b&gt;Discard&lt;/b&gt; automatically discards any unsaved changes without asking.&lt;br&gt;&lt;br&gt;&lt;b&gt;Save&lt;/b&gt; automatically saves the scene if there are changes. If the scene is not yet saved, the unsaved warning dialog will be shown.&lt;br&gt;&lt;br&gt;If &quot;Remember my choice&quot; is checked in the unsaved warning dialog, this setting is changed.</source>
        <translation>设置关闭有未保存更改的场景时的操作。&lt;br&gt;&lt;br&gt;&lt;b&gt;每次都询问&lt;/b&gt;：显示对话框询问如何处理。&lt;br&gt;&lt;br&gt;&lt;b&gt;丢弃&lt;/b&gt;：不询问，自动丢弃所有未保存的更改。&lt;br&gt;&lt;br&gt;&lt;b&gt;保存&lt;/b&gt;：如果有更改，则自动保存场景。如果场景尚未保存，将显示未保存警告对话框。&lt;br&gt;&lt;br&gt;如果在未保存警告对话框中勾选了“记住我的选择”，此设置将随之更改。</translation>
    </message>
    <message>
        <source>kb</source>
        <translation>kb</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Large image warning</source>
        <translation>大图片警告</translation>
    </message>
    <message>
        <source>Optimize large images</source>
        <translation>优化大图片</translation>
    </message>
    <message>
        <source>Optimize all images</source>
        <translation>优化所有图片</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>线条</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>点状</translation>
    </message>
    <message>
        <source>Grid style</source>
        <translation>网格样式</translation>
    </message>
    <message>
        <source>Changes the appearance of the grid. Choose between line grid and dot grid.</source>
        <translation>更改网格的外观。可选择线条网格或点状网格。</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>对齐网格</translation>
    </message>
    <message>
        <source>Manage current scene</source>
        <translation>管理当前场景</translation>
    </message>
    <message>
        <source>Manage the optimization and storage location settings for the existing images in the currently opened scene.</source>
        <translation>管理当前打开的场景中现有图片的优化和存储位置设置。</translation>
    </message>
    <message>
        <source>Embed local images in save file</source>
        <translation>将本地图片嵌入存档文件</translation>
    </message>
    <message>
        <source>Embedding images makes the Brimlow file portable, but the file size bigger since a copy of the image will be stored inside the save file.&lt;br&gt;&lt;br&gt;Linking images makes the Brimlow file lightweight but less portable. To move or share the file, the images will need to be moved along with it. If the save file can&apos;t find images in their original paths, it will also look for them in its own current folder and subfolders.</source>
        <translation>嵌入图片可使 Brimlow 文件便于携带，但由于图片副本会存储在存档文件中，文件会更大。&lt;br&gt;&lt;br&gt;链接图片可使 Brimlow 文件更轻巧，但不便携带。要移动或共享文件，需要将图片一起移动。如果存档文件在原始路径中找不到图片，还会在其当前所在文件夹及子文件夹中查找。</translation>
    </message>
    <message>
        <source>Default window mode</source>
        <translation>默认窗口模式</translation>
    </message>
    <message>
        <source>Set to enable a window mode directly when you start Brimlow. Choose between Overlay, Mouse transparency, both, or last used. Select Normal to open Brimlow without a mode enabled.</source>
        <translation>设置启动 Brimlow 时直接启用的窗口模式。可选择叠加、鼠标穿透、两者或上次使用的模式。选择“正常”则以不启用任何模式的方式打开 Brimlow。</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Mouse transparent</source>
        <translation>鼠标穿透</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>叠加</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>两者</translation>
    </message>
    <message>
        <source>Last mode</source>
        <translation>上次的模式</translation>
    </message>
    <message>
        <source>Check on startup</source>
        <translation>启动时检查</translation>
    </message>
    <message>
        <source>Enable to check for Brimlow updates at start up. An internet connection is required.</source>
        <translation>启用后在启动时检查 Brimlow 更新。需要连接互联网。</translation>
    </message>
    <message>
        <source>Include beta versions</source>
        <translation>包括测试版</translation>
    </message>
    <message>
        <source>When checking for a new version, also check for new beta versions.</source>
        <translation>检查新版本时，也检查新的测试版。</translation>
    </message>
    <message>
        <source>Lock window while maximized</source>
        <translation>最大化时锁定窗口</translation>
    </message>
    <message>
        <source>Enable to force the Brimlow window to stay maximized when attempting to move it. Move will function like Pan (While Maximized).</source>
        <translation>启用后，尝试移动 Brimlow 窗口时窗口将保持最大化。移动操作的效果与“平移（最大化时）”相同。</translation>
    </message>
    <message>
        <source>Show maximized on top of taskbar</source>
        <translation>最大化时覆盖任务栏</translation>
    </message>
    <message>
        <source>Set whether the maximized window should cover the taskbar or not.</source>
        <translation>设置最大化的窗口是否覆盖任务栏。</translation>
    </message>
    <message>
        <source>Double click title bar to maximize</source>
        <translation>双击标题栏最大化</translation>
    </message>
    <message>
        <source>Set whether the window should maximize when double clicking the title bar or not.</source>
        <translation>设置双击标题栏时窗口是否最大化。</translation>
    </message>
    <message>
        <source>Take window focus after image drop</source>
        <translation>拖入图片后获取窗口焦点</translation>
    </message>
    <message>
        <source>Set whether Brimlow should be the active window after dropping an image into it.</source>
        <translation>设置拖入图片后 Brimlow 是否成为活动窗口。</translation>
    </message>
    <message>
        <source>Select and pack new images</source>
        <translation>选中并排列新图片</translation>
    </message>
    <message>
        <source>Enable to auto-arrange images as soon as they are added.</source>
        <translation>启用后在添加图片时立即自动排列。</translation>
    </message>
    <message>
        <source>Pack new by</source>
        <translation>新图片排列方式</translation>
    </message>
    <message>
        <source>Set the order of arrangement for newly added images. Set to pack by optimal arrangement, name or addition.</source>
        <translation>设置新添加图片的排列顺序。可按最优排列、名称或添加时间排列。</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>添加时间</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>路径</translation>
    </message>
    <message>
        <source>Scale scene on window resize</source>
        <translation>调整窗口大小时缩放场景</translation>
    </message>
    <message>
        <source>Enable to allow the canvas zoom to keep up accordingly when resizing the Brimlow window, instead of staying static and cropping the view area.</source>
        <translation>启用后，调整 Brimlow 窗口大小时画布缩放会相应变化，而不是保持不变并裁剪视图区域。</translation>
    </message>
    <message>
        <source>Auto open last scene on start up</source>
        <translation>启动时自动打开上次的场景</translation>
    </message>
    <message>
        <source>Enable to always open the most recently closed scene every time you start Brimlow. When enabled, hold %0 while starting Brimlow to temporarily disable this setting.</source>
        <translation>启用后，每次启动 Brimlow 时都会打开最近关闭的场景。启用时，在启动 Brimlow 时按住 %0 可临时禁用此设置。</translation>
    </message>
    <message>
        <source>Open files in</source>
        <translation>打开文件的位置</translation>
    </message>
    <message>
        <source>Set whether double clicking a file opens it in a new or existing Brimlow window. Also known as single application mode.&lt;br&gt;&lt;br&gt;&lt;b&gt;New window&lt;/b&gt; opens files in a new Brimlow instance.&lt;br&gt;&lt;br&gt;&lt;b&gt;Current window&lt;/b&gt; opens files in the current window, replacing what is already in the scene.&lt;br&gt;&lt;br&gt;&lt;b&gt;Window with scene open&lt;/b&gt; makes sure there is only one window for the same scene at a time. If the same scene is opened again, the window with that scene already open will be raised instead.</source>
        <translation>设置双击文件时是在新的还是现有的 Brimlow 窗口中打开。也称为单应用程序模式。&lt;br&gt;&lt;br&gt;&lt;b&gt;新窗口&lt;/b&gt;：在新的 Brimlow 实例中打开文件。&lt;br&gt;&lt;br&gt;&lt;b&gt;当前窗口&lt;/b&gt;：在当前窗口中打开文件，替换场景中已有的内容。&lt;br&gt;&lt;br&gt;&lt;b&gt;已打开该场景的窗口&lt;/b&gt;：确保同一场景同时只有一个窗口。如果再次打开同一场景，将改为激活已打开该场景的窗口。</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>新窗口</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>当前窗口</translation>
    </message>
    <message>
        <source>Window with scene open</source>
        <translation>已打开该场景的窗口</translation>
    </message>
    <message>
        <source>Image borders</source>
        <translation>图片边框</translation>
    </message>
    <message>
        <source>Set visibility of image borders to only when selected, all always, or off.</source>
        <translation>设置图片边框的可见性：仅选中时显示、始终全部显示或关闭。</translation>
    </message>
    <message>
        <source>Selected only</source>
        <translation>仅选中时</translation>
    </message>
    <message>
        <source>Scroll wheel functionality</source>
        <translation>滚轮功能</translation>
    </message>
    <message>
        <source>Set scroll wheel interaction behavior: Pan canvas, zoom canvas or nothing.</source>
        <translation>设置滚轮的交互行为：平移画布、缩放画布或无操作。</translation>
    </message>
    <message>
        <source>Zoom canvas</source>
        <translation>缩放画布</translation>
    </message>
    <message>
        <source>Pan canvas</source>
        <translation>平移画布</translation>
    </message>
    <message>
        <source>Invert scroll wheel</source>
        <translation>反转滚轮</translation>
    </message>
    <message>
        <source>Invert the scroll wheel direction.</source>
        <translation>反转滚轮方向。</translation>
    </message>
    <message>
        <source>Trackpad gestures</source>
        <translation>触控板手势</translation>
    </message>
    <message>
        <source>Enables support for two finger pan and pinch to zoom.&lt;br&gt;&lt;br&gt;While disabled, trackpad gestures will behave the same as a mouse scroll wheel.&lt;br&gt;&lt;br&gt;While enabled, hold &lt;b&gt;%0&lt;/b&gt; during two finger pan to simulate a mouse scroll wheel.</source>
        <translation>启用双指平移和双指捏合缩放。&lt;br&gt;&lt;br&gt;禁用时，触控板手势的行为与鼠标滚轮相同。&lt;br&gt;&lt;br&gt;启用时，在双指平移时按住 &lt;b&gt;%0&lt;/b&gt; 可模拟鼠标滚轮。</translation>
    </message>
    <message>
        <source>Double click image to focus</source>
        <translation>双击图片聚焦</translation>
    </message>
    <message>
        <source>Set whether double clicking on an image will focus it.</source>
        <translation>设置双击图片时是否聚焦该图片。</translation>
    </message>
    <message>
        <source>Enable transform gizmo</source>
        <translation>启用变换控件</translation>
    </message>
    <message>
        <source>Enable to show a transform gizmo around the selected images that can be interacted with to rotate and scale images.</source>
        <translation>启用后在所选图片周围显示变换控件，可通过它旋转和缩放图片。</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>可见性</translation>
    </message>
    <message>
        <source>Set visibility of the transform gizmo handles. Choose to show all, only borders, only handles or invisible. The handles stay interactable even when invisible.</source>
        <translation>设置变换控件手柄的可见性。可选择全部显示、仅边框、仅手柄或不可见。手柄即使不可见也仍可交互。</translation>
    </message>
    <message>
        <source>Only box</source>
        <translation>仅边框</translation>
    </message>
    <message>
        <source>Only handles</source>
        <translation>仅手柄</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>不可见</translation>
    </message>
    <message>
        <source>Handle size</source>
        <translation>手柄大小</translation>
    </message>
    <message>
        <source>Set diameter of transform gizmo handle.</source>
        <translation>设置变换控件手柄的直径。</translation>
    </message>
    <message>
        <source>Fade out when application is inactive</source>
        <translation>应用程序未激活时淡出</translation>
    </message>
    <message>
        <source>Set if the transform gizmo should fade out when Brimlow is not the active window.</source>
        <translation>设置当 Brimlow 不是活动窗口时变换控件是否淡出。</translation>
    </message>
    <message>
        <source>Rotation mode</source>
        <translation>旋转模式</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>角点</translation>
    </message>
    <message>
        <source>Lollipop</source>
        <translation>棒棒糖</translation>
    </message>
    <message>
        <source>Lollipop handle size</source>
        <translation>棒棒糖手柄大小</translation>
    </message>
    <message>
        <source>Lollipop length</source>
        <translation>棒棒糖长度</translation>
    </message>
    <message>
        <source>Pinch deadzone size</source>
        <translation>捏合死区大小</translation>
    </message>
    <message>
        <source>Pinch deadzone reset delay (ms)</source>
        <translation>捏合死区重置延迟 (ms)</translation>
    </message>
    <message>
        <source>Bring selected images to front</source>
        <translation>将所选图片置于顶层</translation>
    </message>
    <message>
        <source>Set whether selecting an image should re-arrange the layer order of the images.</source>
        <translation>设置选择图片时是否重新调整图片的图层顺序。</translation>
    </message>
    <message>
        <source>Undo history size</source>
        <translation>撤销历史记录大小</translation>
    </message>
    <message>
        <source>Set how many undo states are available. Larger history sizes take up more RAM.</source>
        <translation>设置可用的撤销步骤数。历史记录越大，占用的内存越多。</translation>
    </message>
    <message>
        <source>Alignment padding</source>
        <translation>对齐间距</translation>
    </message>
    <message>
        <source>Set the spacing between aligned items when organizing images, in pixels.</source>
        <translation>设置整理图片时对齐项目之间的间距，以像素为单位。</translation>
    </message>
    <message>
        <source>Move window threshold</source>
        <translation>移动窗口阈值</translation>
    </message>
    <message>
        <source>Adjust distance threshold between moving the Brimlow window and opening the right click menu, in pixels.</source>
        <translation>调整移动 Brimlow 窗口与打开右键菜单之间的距离阈值，以像素为单位。</translation>
    </message>
    <message>
        <source>Resize border width</source>
        <translation>调整大小边框宽度</translation>
    </message>
    <message>
        <source>Adjust size of the interactable edge/corner area for resizing the Brimlow window, in pixels.</source>
        <translation>调整用于改变 Brimlow 窗口大小的可交互边缘/角区域的大小，以像素为单位。</translation>
    </message>
    <message>
        <source>Show window state change popup</source>
        <translation>显示窗口状态变化提示</translation>
    </message>
    <message>
        <source>Enable or disable the notification popping up when maximizing, setting window mode etc.</source>
        <translation>启用或禁用在最大化、设置窗口模式等时弹出的通知。</translation>
    </message>
    <message>
        <source>Scene status icon</source>
        <translation>场景状态图标</translation>
    </message>
    <message>
        <source>Set the position and visibility of the scene status icon. This icon shows the scene locked state and if any background loading is ongoing.</source>
        <translation>设置场景状态图标的位置和可见性。此图标显示场景的锁定状态以及是否有后台加载正在进行。</translation>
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
        <translation>不显示</translation>
    </message>
    <message>
        <source>Performance mode</source>
        <translation>性能模式</translation>
    </message>
    <message>
        <source>&lt;b&gt;No cache&lt;/b&gt; uses minimum memory, but high CPU usage and is slower at displaying images as you move around the canvas.&lt;br&gt;&lt;br&gt;&lt;b&gt;Cache on disk&lt;/b&gt; uses minimum memory, but high disk and CPU usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory&lt;/b&gt; runs faster, prioritizing quality, but high memory usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory, low zoom quality&lt;/b&gt; is the fastest setting, with a medium memory usage at the cost of lower image quality.</source>
        <translation>&lt;b&gt;无缓存&lt;/b&gt;：内存占用最小，但 CPU 占用高，在画布上移动时显示图片较慢。&lt;br&gt;&lt;br&gt;&lt;b&gt;磁盘缓存&lt;/b&gt;：内存占用最小，但磁盘和 CPU 占用高。&lt;br&gt;&lt;br&gt;&lt;b&gt;内存&lt;/b&gt;：运行更快，优先保证质量，但内存占用高。&lt;br&gt;&lt;br&gt;&lt;b&gt;内存（低缩放质量）&lt;/b&gt;：最快的设置，内存占用中等，但图片质量较低。</translation>
    </message>
    <message>
        <source>No cache</source>
        <translation>无缓存</translation>
    </message>
    <message>
        <source>Cache on disk</source>
        <translation>磁盘缓存</translation>
    </message>
    <message>
        <source>In memory</source>
        <translation>内存</translation>
    </message>
    <message>
        <source>In memory, low zoom quality</source>
        <translation>内存（低缩放质量）</translation>
    </message>
    <message>
        <source>Compress streamed images on disk</source>
        <translation>压缩磁盘上的流式图片</translation>
    </message>
    <message>
        <source>CPU core allocation</source>
        <translation>CPU 核心分配</translation>
    </message>
    <message>
        <source>Sets CPU core usage for loading. Lower to prevent Brimlow from impacting other resource-sensitive applications.</source>
        <translation>设置加载时的 CPU 核心使用量。调低可避免 Brimlow 影响其他对资源敏感的应用程序。</translation>
    </message>
    <message>
        <source>Auto parent pasted notes</source>
        <translation>自动设置粘贴便签的父级</translation>
    </message>
    <message>
        <source>Automatically set the parent of pasted notes to the currently selected image or group.</source>
        <translation>自动将粘贴的便签的父级设为当前所选的图片或组。</translation>
    </message>
    <message>
        <source>Main window border</source>
        <translation>主窗口边框</translation>
    </message>
    <message>
        <source>Turn the 1 pixel border of the Brimlow window on or off.</source>
        <translation>开启或关闭 Brimlow 窗口的 1 像素边框。</translation>
    </message>
    <message>
        <source>Disable mouse transparency on activate</source>
        <translation>激活时关闭鼠标穿透</translation>
    </message>
    <message>
        <source>Automatically disable mouse transparency when the Brimlow window is activated.</source>
        <translation>Brimlow 窗口被激活时自动关闭鼠标穿透。</translation>
    </message>
    <message>
        <source>Slideshow time interval</source>
        <translation>幻灯片放映时间间隔</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow, in seconds.</source>
        <translation>调整幻灯片放映中每张图片的显示时长，以秒为单位。</translation>
    </message>
    <message>
        <source>Slideshow step order</source>
        <translation>幻灯片放映顺序</translation>
    </message>
    <message>
        <source>Slideshow UI fade mode</source>
        <translation>幻灯片放映界面淡出模式</translation>
    </message>
    <message>
        <source>Set whether the whole slideshow UI fades out or leaves the timer visible.</source>
        <translation>设置整个幻灯片放映界面都淡出，还是保留计时器可见。</translation>
    </message>
    <message>
        <source>Temporary directory location</source>
        <translation>临时目录位置</translation>
    </message>
    <message>
        <source>Change where Brimlow saves temporary files. Empty here means it will use the system default temporary directory.&lt;br&gt;&lt;br&gt; If you&apos;re experiencing slow saves or don&apos;t have enough disk space on the system disk it might help to move this to a secondary drive where you keep your Brimlow scenes.</source>
        <translation>更改 Brimlow 保存临时文件的位置。留空表示使用系统默认的临时目录。&lt;br&gt;&lt;br&gt;如果保存速度慢或系统磁盘空间不足，将其移到存放 Brimlow 场景的其他磁盘可能会有帮助。</translation>
    </message>
    <message>
        <source>Allow sending anonymous analytics</source>
        <translation>允许发送匿名分析数据</translation>
    </message>
    <message>
        <source>No personal data or images will be sent, only statistics. This data will be used to make Brimlow better. For a complete overview of what data is collected, please see the privacy policy.</source>
        <translation>不会发送任何个人数据或图片，只发送统计信息。这些数据将用于改进 Brimlow。有关收集数据的完整说明，请参阅隐私政策。</translation>
    </message>
    <message>
        <source>Use screen color profile</source>
        <translation>使用屏幕颜色配置文件</translation>
    </message>
    <message>
        <source>Render images using the screen&apos;s color profile for more accurate color representation. Brimlow will try to use the profile of the screen it is on. When this is not enabled images are rendered with a standard sRGB color profile. Enabling this option might impact loading performance.</source>
        <translation>使用屏幕的颜色配置文件渲染图片，以获得更准确的色彩表现。Brimlow 会尝试使用其所在屏幕的配置文件。未启用时，图片使用标准 sRGB 颜色配置文件渲染。启用此选项可能会影响加载性能。</translation>
    </message>
    <message>
        <source>Default image sampling</source>
        <translation>默认图片采样</translation>
    </message>
    <message>
        <source>Set the default image sampling for newly added images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bilinear&lt;/b&gt; blends pixels for a smoother look but will look blurry when zoomed in.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nearest neighbor&lt;/b&gt; renders pixels as they are which can be useful for pixel art.&lt;br&gt;&lt;br&gt;This can be changed per image with the &apos;Toggle bilinear sampling&apos; action.</source>
        <translation>设置新添加图片的默认采样方式。&lt;br&gt;&lt;br&gt;&lt;b&gt;双线性&lt;/b&gt;：混合像素，外观更平滑，但放大后会显得模糊。&lt;br&gt;&lt;br&gt;&lt;b&gt;最近邻&lt;/b&gt;：按原样渲染像素，适合像素画。&lt;br&gt;&lt;br&gt;可通过“切换双线性采样”操作对每张图片单独更改。</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>双线性</translation>
    </message>
    <message>
        <source>Nearest neighbor</source>
        <translation>最近邻</translation>
    </message>
    <message>
        <source>Show as tray icon</source>
        <translation>显示为托盘图标</translation>
    </message>
    <message>
        <source>Enable to keep Brimlow as an icon in the system tray instead of a taskbar button.</source>
        <translation>启用后 Brimlow 将以系统托盘图标而不是任务栏按钮的形式保留。</translation>
    </message>
    <message>
        <source>Always show</source>
        <translation>始终显示</translation>
    </message>
    <message>
        <source>Show on mouse over</source>
        <translation>鼠标悬停时显示</translation>
    </message>
    <message>
        <source>Show on mouse move</source>
        <translation>鼠标移动时显示</translation>
    </message>
    <message>
        <source>Never show</source>
        <translation>从不显示</translation>
    </message>
    <message>
        <source>Title bar visibility</source>
        <translation>标题栏可见性</translation>
    </message>
    <message>
        <source>Set when to show the application top bar; always, only on mouse over, only when the cursor moves or never.</source>
        <translation>设置何时显示应用程序顶栏：始终、仅鼠标悬停时、仅光标移动时或从不。</translation>
    </message>
    <message>
        <source>min</source>
        <translation>分钟</translation>
    </message>
    <message>
        <source>Install or uninstall file associations for .brw files for the current user. Provides icons and double click to open functionality for .brw files in the file manager. If previously installed associations are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>为当前用户安装或卸载 .brw 文件的文件关联。可在文件管理器中为 .brw 文件提供图标和双击打开功能。如果之前安装的关联无法使用，或者您想将默认安装更改为此版本的 Brimlow，可以尝试先卸载再重新安装。</translation>
    </message>
    <message>
        <source>File manager thumbnails (.brw)</source>
        <translation>文件管理器缩略图 (.brw)</translation>
    </message>
    <message>
        <source>Install or uninstall thumbnail support for .brw files from Brimlow 2.0 or newer in the file manager for the current user. If previously installed thumbnails are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>为当前用户在文件管理器中安装或卸载 Brimlow 2.0 或更高版本 .brw 文件的缩略图支持。如果之前安装的缩略图无法使用，或者您想将默认安装更改为此版本的 Brimlow，可以尝试先卸载再重新安装。</translation>
    </message>
</context>
<context>
    <name>SettingsFooterWidget</name>
    <message>
        <source>Restore to default</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>恢复默认值</translation>
    </message>
    <message>
        <source>Import settings file.</source>
        <translation>导入设置文件。</translation>
    </message>
    <message>
        <source>Export current settings.</source>
        <translation>导出当前设置。</translation>
    </message>
    <message>
        <source>This action can&apos;t be undone, consider exporting a backup first.</source>
        <translation>此操作无法撤销，建议先导出备份。</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>导入设置</translation>
    </message>
    <message>
        <source>Brimlow settings (*.ini)</source>
        <translation>Brimlow 设置 (*.ini)</translation>
    </message>
    <message>
        <source>Are you sure you want to import the settings from the selected settings file? All your current settings will be lost. Consider exporting your current settings as a backup first.</source>
        <translation>确定要从所选设置文件导入设置吗？当前的所有设置都将丢失。建议先导出当前设置作为备份。</translation>
    </message>
    <message>
        <source>Brimlow settings - %0.ini</source>
        <translation>Brimlow settings - %0.ini</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>导出设置</translation>
    </message>
    <message>
        <source>Brimlow Settings (*.ini)</source>
        <translation>Brimlow 设置 (*.ini)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Import settings warning</source>
        <translation>导入设置警告</translation>
    </message>
    <message>
        <source>Import and overwrite</source>
        <translation>导入并覆盖</translation>
    </message>
</context>
<context>
    <name>Slideshow</name>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一张</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一张</translation>
    </message>
    <message>
        <source>Play / Pause</source>
        <translation>播放/暂停</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>幻灯片放映</translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>Browse for local file</source>
        <translation>浏览本地文件</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Remove link</source>
        <translation>移除链接</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>选择文字颜色</translation>
    </message>
    <message>
        <source>Select highlight color</source>
        <translation>选择突出显示颜色</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>字号</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>选择要链接的文件</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>字体样式</translation>
    </message>
    <message>
        <source>TextEdit</source>
        <translation>文本编辑</translation>
    </message>
</context>
<context>
    <name>Toast</name>
    <message>
        <source>Details</source>
        <translation>详细信息</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>重试</translation>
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
        <translation>已达到最大尺寸，请缩小图片。</translation>
    </message>
    <message>
        <source>Reached minimum size, please scale up your images.</source>
        <translation>已达到最小尺寸，请放大图片。</translation>
    </message>
</context>
</TS>
