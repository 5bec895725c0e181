<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name></name>
    <message>
        <source>%0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data stream has read corrupt data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data stream has read past the end of the data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data stream cannot write to the underlying device.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Build: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Version %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Changelog&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow is a simple and lightweight image viewer&lt;br /&gt;whose purpose is to display images without any&lt;br /&gt;distractions such as buttons or frames, while still&lt;br /&gt;providing the most common image transformation tools.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licenses&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Action</name>
    <message>
        <source>Actions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pick color update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Header move window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cursor update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open context menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Context menu condition update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top of...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>More</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan (while maximized)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan (while locked)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show color code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show image coordinates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continuous deselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Axis snapped move item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neighbor snapped move item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapped rotate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform gizmo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapped transform gizmo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center transform gizmo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Individual transform gizmo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan cropping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom cropping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transform gizmo move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus next image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus previous image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset camera</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset camera zoom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grayscale canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crop image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parent items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimize canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange optimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange by name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange by path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange by order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By addition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange by addition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Randomly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange randomly</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pack all and optimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip image horizontally</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip image vertically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset cropping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset transform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle bilinear sampling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle grayscale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distribute horizontal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distribute vertical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the Brimlow window is maximized and the &apos;Lock window while maximized&apos; setting is set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the canvas is locked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move around inside the canvas area by holding down the shortcut buttons while moving the cursor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag the cursor left or right to zoom in and out inside the canvas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press and hold down the shortcut buttons anywhere in the Brimlow window to pick the color. RGB, HSV and HEX values will be shown in the info window and can be copied. When picking colors from an image inside Brimlow the image&apos;s opacity will be ignored.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get info about the X and Y pixel coordinates in an image. 0, 0 is in the top left corner.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect all items other than the item under the mouse cursor or the items inside a dragged out rectangle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add the item under the mouse cursor or all items inside a dragged out rectangle to the current selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the item under the mouse cursor or all items inside a dragged out rectangle from the current selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the selected items by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Constrain images to move in straight lines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap move images to the closest edges of other items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize an image or note, non-destructively. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate the selected items around the selection center by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotate the selected items to the nearest 45 degrees by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip images manually by holding the shortcut buttons and dragging the cursor in the direction you want to flip them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust the opacity of the selected image. Hold the shortcut buttons and drag the cursor left or right to decrease or increase opacity.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag out a rectangle with the cursor to crop inside the selection. The cropping is non-destructive.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the image around inside the cropping area by holding down the shortcut buttons and then dragging the image around.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in and out inside the cropped area. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in on selected images. Repeat to go back to previous view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust the view so the full canvas is visible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step to the next image in the order of the hierarchy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step to the previous image in the order of the hierarchy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The camera will be reset to the default position (0, 0) in the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The view zoom will be reset to 100%.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn everything on the canvas into grayscale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom into the canvas by 10%.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out from the canvas by 10%.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create a note for writing text. Move, rotate and resize like images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Draw simple lines with a pen tool.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group the selected items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ungroup the selected items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parent the selected items to the first selected item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit the canvas snugly around all the images on the board.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deselect all selected images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimlow will try to pack everything to fit the current window size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange by name. Unnamed images will be ordered by file name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange by file path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange by hierarchy order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange by order of time added to the scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange selected items randomly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange all images for optimal space and then runs Optimize on the canvas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip selection horizontally.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flip selection vertically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset the cropping and restore the image to its original shape and size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset the size and rotation of an image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch pixel interpolation of selected images between nearest neighbor and bilinear filtering. Useful for displaying pixel art.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Make the selected images grayscale.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock or unlock the selected items. Locked items can&apos;t be selected for manipulation in the view but can be selected through the hierarchy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read or edit a comment on the selected item.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place selection under everything else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place selection on top of everything else.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete selected images from the scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push selected images to the left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push selected images to the right.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push selected images to the top.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Push selected images to the bottom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stack selected images on top of each other in a pile in order of layering in the scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place out selected objects in a horizontal row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Place out selected objects in a vertical row.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize selection to all have the same height, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize selection to all have the same width, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize all selected items so their largest sides have the same size, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize selection to all have the same area, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize selection to all have the same scale, based on the average scale proportionate to the scene of the selected size source (average of all selected images or the first selected image).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start editing a selected item, such as a note or drawing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select everything in the scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the original location of an image, either locally on the computer or in the web browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Focus on an image in the selection for 10s (by default, can be changed in settings) before automatically moving to the next in line.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the command palette where you can search for and run all available commands.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the help dialog.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hierarchy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all items in the scene in a tree view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes mouse clicks pass through Brimlow onto the application below. Together with Always on Top and setting Brimlow to semi-transparent this can, for example, be used to trace an image from Brimlow onto a painting program. To exit this mode, make sure Brimlow has focus by clicking on it in the taskbar/dock before using the shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every image will get an individual window and can be moved around separately. The background will be gone and the images will float on their own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize to selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize the Brimlow window to fit selected images. If nothing is selected, resizes the Brimlow window to fit all images in the scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock the Brimlow window in place so it cannot be accidentally moved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open a new Brimlow window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock everything on the canvas so items cannot be interacted with. Great when you don&apos;t want to accidentally move things around.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save the changes in your current file. Opens the Save as dialog if your scene isn&apos;t saved yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save your scene as a .brw file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the canvas area as a single image to the chosen location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected as scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export the selected images as a single image to the chosen location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export all images as separate images to the chosen location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export all images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export selected images as separate images to the chosen location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export selected images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse the computer and navigate to a previously saved Brimlow file to open it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open scene location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse to import images from your computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset the Brimlow canvas and clear any images. If there are images in the scene, an unsaved scene warning will pop up.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase application opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase the transparency of the whole Brimlow application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease application opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease the transparency of the whole Brimlow application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulate crash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulate assert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimlow will go fullscreen. Toggle off or move the window to go back to windowed mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize window to taskbar/dock. Click the icon in the taskbar/dock to restore the Brimlow window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will always stay on top of all other windows. Great for saving screen space!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to make Brimlow show on top of a single application of your choice.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will stay below every other window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit the Brimlow application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press the shortcut buttons to open the menu containing all the tools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move the Brimlow window by pressing the shortcut buttons while moving the cursor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grab a corner or side of the Brimlow window to resize the Brimlow window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy text formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste without formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste text formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select pen tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select line tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ellipse tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select ellipse tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rectangle tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select rectangle tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select eraser tool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen width large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen width medium</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen width small</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen style solid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen style dotted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen style arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel drawing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish drawing shape</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish editing note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent files settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unlock item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the current selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy as file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy the current selection as a temporary PNG file for pasting into file-only applications, for example a file browser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duplicate the current selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut out the current selection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open most recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the most recently opened Brimlow file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Batch modify image resolution, image sizes, formats and the location of image data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relink missing images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If Embed local images is disabled and images cannot be found on disk, a question mark will be displayed instead of the images. If images are moved or renamed, they can be relinked. Use this shortcut or double-click on an image to choose the new sources.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace a single image with another one selected from disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid dots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate the color preset &apos;%0&apos; on the color settings page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title bar settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the %0 tab in the settings menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show add popup menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set opacity %0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show opacity popup menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show organize menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show misc popup menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show lock popup menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to use the gizmo to crop the selected image. Hold %0 to lock the current aspect ratio, or %0 + %1 to lock it to a square.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the currently loaded scene in the file manager.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoOptimizeRulesDialog</name>
    <message>
        <source>Rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;p&gt;Configure rules to apply optimizations to imported images. Select a rule, its limit, and an action to take when the limit is exceeded.&lt;/p&gt;&lt;p&gt;Available actions:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Downscale&lt;/strong&gt;: When imported, an image will be scaled down to the given size. The original image will be stored in the save file. This reduces runtime resource use, but can increase loading times.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Convert&lt;/strong&gt;: If the given limit is exceeded, the image will be converted to either JPG or PNG depending on if it has an alpha channel. This saves disk space and reduces loading times if the original images are large. Combine with size limits to apply downscaling to the stored image data, reducing resource usage further. &lt;strong&gt;Does not apply to linked images.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Ask&lt;/strong&gt;: Display a prompt that asks to convert the imported image if it exceeds the given limit.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Available rules:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Width/Height/Area&lt;/strong&gt;:If the imported image exceeds the given limit, it will be downscaled to that limit, preserving its aspect ratio. If the action following the rule is set to Downscale, the original image, in its original size, will be stored in the save file.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;File size&lt;/strong&gt;: Converts the image to JPG or PNG if it exceeds the given file size limit.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Format&lt;/strong&gt;: A comma-separated list of format extensions that should always be converted to JPG or PNG on import. Use &apos;*&apos; to convert all formats.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>then</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected rule?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete all rules?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will overwrite any previously configured custom auto optimize rules.&lt;br&gt;&lt;br&gt;Do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 exceeds the set auto optimize limits, optimize to apply the following changes:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By converting, the original image data is not saved in the save file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete rule warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete rules warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite auto optimize rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image exceeds auto optimize limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimize image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoSaveRecoveryDialog</name>
    <message>
        <source>Unknown (Locked) %0 (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This autosave is not available to read/write:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown (Corrupt) %0 (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This autosave contains errors:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This autosave is older than the existing save file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved %0 (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following files can be recovered from the autosave folder. Restore or discard them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following file can be recovered from the autosave folder. Restore or discard it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to discard autosaves left over from previous sessions? You can not undo this action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to restore this autosave that is older than the existing save file?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autosave recovery</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard autosave warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 (damaged pictures)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This autosave holds %0 damaged pictures of %1. A restore keeps the rest of the board and shows these as missing pictures:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 pictures of this autosave were stored without a checksum and cannot be checked:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 (Checking...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 (Checking... %1%)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoUpdater</name>
    <message>
        <source>No address is configured for update checks.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused to fetch update data from %0: only https addresses are used for updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimlow updater</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The update server did not answer within %0 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Latest version reported from the server: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Incomplete update data received from the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new version is available: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load changelog. It can be found &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Reason: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No changes found, you can find the full changelog &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fetching update information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading changelog...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading new files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check &lt;a href=&quot;details&quot;&gt;details&lt;/a&gt; or try &lt;a href=&quot;download&quot;&gt;downloading&lt;/a&gt; Brimlow again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refused to download update files from &quot;%0&quot;: only https addresses are used for updates.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is larger than %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to download.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 ended with exit code %1 instead of %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finished updating</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Brimlow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closing processes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Files in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The following processes need to be closed before continuing.&lt;br&gt;&lt;br&gt;Either close them manually and press Retry or press Continue to close them automatically.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The former %0 is kept at %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates of this installation come from the system&apos;s package manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multiple instances of Brimlow are running. Please close them before updating.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start update process.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load changelog.&lt;br&gt;&lt;br&gt;Reason: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No changes found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s reply is larger than %0.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BaseFrame</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorCustomizer</name>
    <message>
        <source>Colors</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select %0 color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete the &apos;%0&apos; preset?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save to preset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select which preset to save the current color setup to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme presets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save current to preset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorPickerButton</name>
    <message>
        <source>Click and hold down on the color picker button and drag to pick a color off the screen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorSelector</name>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorValuesWidget</name>
    <message>
        <source>Copy HEX value to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy CSS value to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Command Palette</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommentDialog</name>
    <message>
        <source>Comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to discard all changes?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Don&apos;t show this again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember my choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save choice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CoordinatePickerDialog</name>
    <message>
        <source>Copied to clipboard!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Marked area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 x %1 px</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CopyPasteHandler</name>
    <message>
        <source>Saving copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copying</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The clipboard holds nothing that can be pasted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing could be read from the clipboard:
the program holding its contents handed over no data.
Try pasting again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list of files on the clipboard is too long to arrive:
the program holding it did not hand it over within the %1 seconds a transfer is given.
Copy fewer files at a time; at most %2 can be pasted at once.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomizeSettings</name>
    <message>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 + Dbl click to restore default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DownloadBuffer</name>
    <message>
        <source>The download is larger than %0 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Draw</name>
    <message>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DrawToolbar</name>
    <message>
        <source>Hold %0 to aspect lock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pen style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drawing parented to %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold %0 to draw horizontal or vertical lines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish the line by pressing either %0, %1, or double click, or click the starting point to close the loop.&lt;br&gt;&lt;br&gt;Hold %2 to draw horizontal or vertical lines.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hold %0 when another tool is selected to temporarily switch to the eraser.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select pen color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EmptySceneWidget</name>
    <message>
        <source>Drag and drop images here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy error to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>Source not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access denied: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to install file associations for .brw files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to uninstall file associations for .brw files. Running Brimlow as admin might solve this problem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open scene location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed flushing changes to disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed executing command line: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to restart Brimlow, please restart manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to install thumbnail provider. A reinstall might solve this problem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing thumbnail handler: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regsvr returned exit code %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to uninstall thumbnail provider. A reinstall might solve this problem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid resource.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed adding note.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough images for slideshow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open some sources.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed adding group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed adding drawing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed loading image from file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed loading image from %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unrecognized image format. (%0)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed writing %0 to disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed writing image data to format %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No images found in folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed opening image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed opening images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance mode &apos;Cache on disk&apos; failed to create a folder to store temporary image data. Falling back to the &apos;In memory&apos; performance mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tried to cache invalid image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tried to cache invalid movie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File is not a movie.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Movie has too few frames.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to discard stale autosaves.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not recover any images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encountered error while trying to force open scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some images could not be recovered.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovered %0 images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corrupt image data sections encountered in %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clean up file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load image metadata, the save file might be corrupt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed opening %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to verify the integrity of the file to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load image metadata.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to migrate file to latest save file format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open save file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to load previous scene state.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0), you are currently using Brimlow %1. Please update to be able to open it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The save file was saved with a newer version of Brimlow, please update to be able to open it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unrecognized Brimlow save file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to update saved status of the temporary save file. All changes were saved successfully but upcoming changes might encounter issues unless this is resolved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Brimlow file you are trying to open is corrupt and can not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corrupt metadata encountered in %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to recover data from %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clean up file before saving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location. No existing file has been modified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed writing file header.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough space to save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open file for save.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed writing thumbnail.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to clean up after restoring previous autosave. You may be asked to restore this file again next time you start Brimlow until this issue is resolved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The last change failed to save to temporary storage and will not be included in this save operation until that issue is resolved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed saving last change to memory, the following issue must be resolved before continuing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Database is locked, wait until it is unlocked and try again. Please report this issue to the Brimlow developers.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Couldn&apos;t find anything to recover.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open recovery file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to operate on the temporary save file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to access the temporary save file, please resolve the following problems to be able to continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encountered an invalid file version: Version loaded: %0 from %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed copying some items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export some images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to export scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed duplicating some items.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image modify operation encountered errors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relinking failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Received paste data was invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encountered errors while pasting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encountered errors while sending paste data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can&apos;t paste between Brimlow instances of different versions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to setup directory structure for update copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to copy file to update space: %0 -&gt; %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to copy update files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create temporary update directory.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to restore file: %0 -&gt; %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed, Brimlow might need to be reinstalled. Please report the following error to the developers:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to download files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download of file %0 failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create path for downloaded file %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server provided invalid file paths.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files to download, all files are up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough space on the disk for the temporary update files. Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed closing processes. If the update fails try restarting the computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create space for update files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to copy %0 to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed installing dependencies.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to run dot_clean to merge extended file attributes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to fetch version data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to move %0 to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to set file permissions for %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update failed. Check details or try downloading Brimlow again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sufficient permissions were not granted for file %0. Tried pkexec, gksudo, sudo -A... please install/configure one of them or manually download and install an updated package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create symbolic link for file %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to create temporary directory structure for %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write downloaded files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your version of Brimlow is up to date.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checksum of file %0 was %1, server said %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verification of downloaded files failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image is too large to load: %0 x %1 pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other images are being loaded: no room is left for this one now (%0 x %1 pixels). Try again once they are shown.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to save the log to %0: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for an image of %0 x %1 pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 files hold at most %1 pixels a side.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An image of %0 x %1 pixels is past the image library&apos;s limits for %2 files.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find the file manager process: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This kind of %0 image cannot be shown: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-bit gray with alpha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OS/2 Huffman 1D compression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OS/2 RLE24 compression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image file is cut short: its pixels end before the picture does.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The image file is damaged: its header does not describe a picture that can be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unrecognized image format. This kind of file cannot be opened as an image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing is saved in place of %0: it is not a file but a folder, pipe, socket or device, and it is left as it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The naming template &quot;%0&quot; can not be used: it must name a file inside the chosen folder, so it may not contain &quot;/&quot; or &quot;\&quot;, nor be &quot;.&quot; or &quot;..&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>deep data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no colour channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CIELab colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>e-sYCC colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>colours of an unknown kind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>components that make no picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uncompressed pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>floating-point pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16 bits a channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>indexed colours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>YUV pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uncompressed layers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>layers without transparency</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>multichannel pictures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 compression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pictures coded as %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pixel format %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pixels of %1 bits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 bits a channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>files of format version %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than %1 channels</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FeedbackToast</name>
    <message>
        <source>Hey! How&apos;s the Beta?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Share your thoughts in a quick feedback survey. Your input is invaluable! ✨</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can always provide feedback through the feedback button &lt;span&gt;☺&lt;/span&gt; in the title bar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Give feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maybe later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Frame</name>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on bottom enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on bottom disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable always on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable always on top of %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on a window to attach Brimlow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always on top of %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled always on top of %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicsDrawItem</name>
    <message>
        <source>Drawing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicsGroupItem</name>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicsImageItem</name>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Origin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resource locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double click to retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double click to browse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicsItem</name>
    <message>
        <source>Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicsTextItem</name>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicsView</name>
    <message>
        <source>Parented to %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item cannot be parented to its own child.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Already parented to %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note parented to %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to open %0 image sources. Are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 + Click to open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open scene in a new window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open source warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a group is locked, attempting to select anything inside it will select the group instead. &lt;b&gt;Double-click&lt;/b&gt; an item in a locked group to select items inside.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupToolbar</name>
    <message>
        <source>Select background color</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Controls&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For more in depth help refer to the &lt;a href=&quot;%0/handbook/%1&quot;&gt;handbook&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;These are Brimlow&apos;s most basic controls:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Move window&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Open menu&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Select images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;left click/drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Focus images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;double left click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoom to pointer&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll wheel&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pan Scene&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll click drag&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;To see all controls and set them yourself, check&lt;br&gt;out &lt;a href=&quot;:/keybinder&quot;&gt;keyboard shortcuts&lt;/a&gt; and the &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;default shortcuts&lt;/a&gt;&lt;br&gt;web page for more details.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Support&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For troubleshooting, please consult the &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;.&lt;br&gt;For additional help, submitting bug reports,&lt;br&gt;suggestions, or anything else you might&lt;br&gt;want to tell us, visit the &lt;a href=&quot;%0/forum&quot;&gt;forums&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;About Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageConvertRule</name>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageExportSettingsWidget</name>
    <message>
        <source>Export images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting with cropping is not supported when exporting to original format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageExporter</name>
    <message>
        <source>Rendering scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0&lt;br&gt;Choose a smaller size or another format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export images</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Opening images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was loaded: the list names %1 files or addresses.
At most %2 can be loaded at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A board opens by itself: %1 was opened, and these files given with it were not:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageManagementDialog</name>
    <message>
        <source>Manage images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change image resolutions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downscale or disable downscaling for selected images. Downscaling is applied in runtime only, to improve performance and reduce memory usage, without altering the original image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimize images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimize images by changing image formats and choosing to discard cropped pixels. Optimizing alters the original image data to improve saving and loading performance, and to reduce save file size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any downscaling the image has will be made permanent. Disable downscaling first to keep the original size.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change image locations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change where image data is stored. Embedded images&apos; data is stored in the save file, while linked images reference separate files on disk. To change the default storage method see the setting &quot;Embed local images in save file&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downscale images that exceed the set maximum dimensions or disable any existing downscaling.&lt;br&gt;&lt;br&gt;Downscaling does not alter image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images that exceed the set width will be downscaled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images that exceed the set height will be downscaled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard cropped data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cropped pixels will be deleted/discarded from cropped images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image data location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Link&lt;/b&gt; stores image data at an external location and reference them from the save file. Will export all previously embedded images and/or change location of already linked images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Embed&lt;/b&gt; stores image data directly within the save file. Will embed any previously linked images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Relink already linked images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If an image is linked, selecting this option will create a new copy at the chosen location and update the link accordingly.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link to existing sources</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If an embedded images&apos; source exists on a local disk, link to that instead of exporting the embedded image to the save location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace existing images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose whether to overwrite existing images at the destination or assign a unique name when exporting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid export directory, please select an existing location.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply image modifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Changes will be applied on %n image(s).</source>
        <translation>
            <numerusform>Changes will be applied on %n image.</numerusform>
            <numerusform>Changes will be applied on %n images.</numerusform>
        </translation>
    </message>
    <message>
        <source>This change can&apos;t be undone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This feature is in beta and may be unstable, it&apos;s recommended to back up your scene before using the feature.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageManagementHandler</name>
    <message>
        <source>Images were modified successfully!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageManagementPreview</name>
    <message numerus="yes">
        <source>%n image(s) will be affected</source>
        <translation>
            <numerusform>%n image will be affected</numerusform>
            <numerusform>%n images will be affected</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No images will be affected by the selected settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original image file data will be altered due to Optimize image settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Used by %n item(s) in the scene.</source>
        <translation>
            <numerusform>Used by %n item in the scene.</numerusform>
            <numerusform>Used by %n items in the scene.</numerusform>
        </translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard crop data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImageModifier</name>
    <message>
        <source>Modifying images</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyBinder</name>
    <message>
        <source>Remove alias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add alias</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System global shortcut.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bind error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 can&apos;t be bound to left mouse button only. Doing this would impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bind warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to bind %0 to the left mouse button only? Doing this might impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to unbind %0?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Binding is already in use by:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to unbind them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbind warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unbind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove the alias %0 from %1?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System global</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes the shortcut work no matter which application is currently in focus on your desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse buttons can be used for both continuous and trigger actions. Extra mouse buttons can also be bound.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specifies which keyboard keys that needs to be pressed to trigger the action.&lt;br&gt;&lt;br&gt;For non-English letter keys Brimlow will try to figure out if it is a standard shortcut key or, if not, allow you to use that letter key when binding your shortcuts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add alias for %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rebind %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected shortcut conflicts with a shortcut that you&apos;re currently editing. Assign a different shortcut or finish editing the previous shortcut first.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Licenses</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LicenseTabContent</name>
    <message>
        <source>Version: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%0&quot;&gt;Website&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>Log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select log file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Untitled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before exiting?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait, still loading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before clearing?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable this mode by giving the Brimlow window focus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The only way to disable this mode will be through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want Brimlow to ignore mouse events?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparent to mouse enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transparent to mouse disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to enable Overlay mode?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To add images in Overlay Mode either drag drop onto existing images or use the open images action (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable this mode through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay mode enabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay mode disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help improve Brimlow with data?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help us make Brimlow better by sending anonymous data and statistics about usage. No personal data or images will be sent. You can turn this off at any time in settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Learn more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image already exists</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A file named %0 already exists. Would you like to replace the existing image or keep both and rename the new image?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable transparent to mouse mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable transparent to mouse mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable overlay mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable overlay mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas locked, unlock with %0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas locked, unlock through the context menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure custom optimization rules.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View log</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimlow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tray icon mode enabled!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before updating?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window locked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window unlocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas unlocked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select location for temporary directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uninstall</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>installed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>uninstalled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will %0 file associations for .brw files in the file manager. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully %0 file associations. You might need to restart the file manager for this to take effect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will %0 the thumbnail provider for .brw files in the file manager. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no language &quot;%1&quot;: the texts are shown in English.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings file %1 could not be read.
It was kept as %2.
The settings start from their defaults.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some values in %1 did not fit.
These settings are back at their defaults:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing could be read from the drop:
the program it came from handed over no data.
Try dropping again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command line sets settings that Brimlow does not have.
They were not written:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds more than %2 key bindings for an action.
Only the first %2 are used for:
%3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NormalizeSourceWidgetAction</name>
    <message>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From first</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Note</name>
    <message>
        <source>Text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text highlight color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle bold text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Italic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle italic text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle text underline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle text strikethrough</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle bulleted list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle numbered list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle checklist</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase indentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease indentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align text left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align text center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align justify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align text justify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align text right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear text formatting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type &apos;* &apos; to start a new bulleted list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type &apos;1. &apos; to start a new numbered list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type &apos;[ ] &apos; to start a new checklist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select next font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select previous font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle note auto size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle note style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Multi Note</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoteEditingToolbar</name>
    <message>
        <source>Nothing was pasted into the note: a note holds only text, and the clipboard holds none.
To paste a picture, finish editing the note and paste it onto the board.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoteToolbar</name>
    <message>
        <source>Select highlight color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compact</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OrganizeMenu</name>
    <message>
        <source>Organize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send to...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrange by...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Align...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Distribute...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to paste %0 characters into a note. This might significantly slow down performance. Are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasteLoader</name>
    <message>
        <source>Pasting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending paste data</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlatformHandler</name>
    <message>
        <source>Brimlow scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open images</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>Play / Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show all frames</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>x%0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Playback speed x%0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlaybackToolbar</name>
    <message>
        <source>Frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delay</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressWidget</name>
    <message>
        <source>Cancel load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the load operation?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>Edited %n second(s) ago</source>
        <translation>
            <numerusform>Edited %n second ago</numerusform>
            <numerusform>Edited %n seconds ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n minute(s) ago</source>
        <translation>
            <numerusform>Edited %n minute ago</numerusform>
            <numerusform>Edited %n minutes ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n hour(s) ago</source>
        <translation>
            <numerusform>Edited %n hour ago</numerusform>
            <numerusform>Edited %n hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n day(s) ago</source>
        <translation>
            <numerusform>Edited %n day ago</numerusform>
            <numerusform>Edited %n days ago</numerusform>
        </translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentFilesHandler</name>
    <message>
        <source>Remove from the list of recent files?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecentFilesWidget</name>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin recent file warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to unpin the selected file? Since it hasn&apos;t been loaded in a while it won&apos;t show up in recent files after unpinning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove recent file warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected file from the list of recent files?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RegularFileReader</name>
    <message>
        <source>Not a regular file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file is too large (%0 bytes).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RelinkDialog</name>
    <message>
        <source>Missing external images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some local images could not be opened. Re-link or replace them below.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can double click missing images later to re-link them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete unresolved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-link folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Re-link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete unresolved warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to delete all unresolved missing images?&lt;br&gt;&lt;br&gt;If you keep them they can be re-linked at a later time.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RelinkHandler</name>
    <message>
        <source>Relink %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or use the context menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to open re-link window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RelinkTableDelegate</name>
    <message>
        <source>Re-linking...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully re-linked!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find image on disk.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open file: %0</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Relinker</name>
    <message>
        <source>Relinking image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoveRecentDialog</name>
    <message>
        <source>Could not open file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>File to overwrite is not writable: %0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source file %0 does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create temporary save file %0: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough free space on &apos;%0&apos;. Required: %1, available: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Source file %0 can not be copied to %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing aborted by application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not overwrite save file %0: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The copy ended early</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name %0 holds bytes that are not valid UTF-8: Brimlow cannot write a file of that name. Choose another name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 was saved, but the system could not confirm that it reached the disk: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveFileLoader</name>
    <message>
        <source>Attempting to recover scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0). Some features are unavailable until Brimlow is updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This might take longer than usual.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A legacy scene file holds at most %0 items and %0 images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating incorrect metadata...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating format information...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed updating image data, trying to rebuild it...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning for images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 and %1 more</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The restored board is not tied to %0, so that saving it does not replace that file. Save it under a new name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave are damaged: their bytes differ from what was stored. They show as missing pictures, to relink to a whole copy: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave were stored without a checksum and could not be checked: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this board are damaged: their bytes differ from what the board recorded for them. Without anyone to answer whether to open it anyway, it is not opened: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow. Some features are unavailable until Brimlow is updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checking pictures... %0%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SaveLoadHandler</name>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;save&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes, always save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No, always ask</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;discard&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes, always discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Legacy Brimlow scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimlow scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Legacy save format can be opened with older versions of Brimlow but might not support some newer features. Are you sure you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you are about to overwrite is write protected. Do you want to try to overwrite it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before loading?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External change detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This scene has been changed externally, do you want to reload it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it. Are you sure you want to overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt (incorrect signature).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimlow can attempt to recover as much data as possible, do you want to continue?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try to recover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open anyway (unstable)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What would you like to do?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempt to recover the image data by force loading only the images(notes and image positions will be lost).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Might make Brimlow unstable, cause a crash or create a corrupt save file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You are about to overwrite a file saved with a newer version of Brimlow (%0). This will discard any uses of new features in this scene, are you sure you want to overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to new format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Legacy save format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep old format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember my choice for this file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This file was saved in an older version of Brimlow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Convert to the new file format for:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Faster saving and loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Less disk space usage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original image file formats are kept (instead of png conversion)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Once converted, this scene can no longer be opened in older versions of Brimlow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it and is no longer recognized as a Brimlow scene. Are you sure you want to overwrite it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without anyone to answer whether to recover it, it is not opened.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SceneSerializerSqlite</name>
    <message>
        <source>Optimizing save file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scanning file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application opacity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Globally adjust opacity of the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rounded window corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set window style on all windows except the main window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text hover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Menu border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Danger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Glass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle visibility and snapping to the grid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enables precise placement in relation to the grid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Item background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canvas background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto optimize imported images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically downscale or convert images when they are added to a scene to reduce resource usage, load times and file sizes. Select a preset in the drop down or define custom rules with the configure button.&lt;br&gt;&lt;br&gt;&lt;b&gt;Off&lt;/b&gt; don&apos;t optimize.&lt;br&gt;&lt;br&gt;&lt;b&gt;Large image warning&lt;/b&gt; shows a warning when an image larger than 20mb is loaded, and asks if it should be converted to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimize large images&lt;/b&gt; automatically converts images larger than 20mb to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Always optimize&lt;/b&gt; automatically converts all images to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Custom&lt;/b&gt; uses the rules configured with the configure button.&lt;br&gt;&lt;br&gt;Note that this setting only applies to images added to a scene. Images already in a scene are not affected by this setting, they can be managed with the manage images dialog instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set in which order images should be shown in the slideshow.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordered&lt;/b&gt; shows images in the order in the hierarchy view.&lt;br&gt;&lt;br&gt;&lt;b&gt;Shuffle&lt;/b&gt; will randomize the order, but make sure every image is shown once before looping.&lt;br&gt;&lt;br&gt;&lt;b&gt;Random&lt;/b&gt; shows images in a completely random order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set which part of the slideshow controls UI should fade out when inactive. Set to &lt;b&gt;Controls&lt;/b&gt; to keep the timer ring visible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controls</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all text on note edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether double clicking on a note selects all text or only enters edit mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>JPG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BMP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show recent on start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Toggle whether to show recently opened files and their thumbnails when no scene is open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving and loading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporary directory changes will only take effect after restarting Brimlow.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restores all settings available in the settings dialog to default.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning dialogs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This will reset all &apos;don&apos;t show again&apos; and &apos;remember my choice&apos; checkboxes in warning dialogs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restores the default color theme and window appearance settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restores the default keyboard shortcuts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File association (.brw)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drag and drop items into groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable drag and drop to insert items into groups. When disabled, add items to groups via the Hierarchy view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clipboard copy image max size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limit clipboard copy image size to the set pixel limit to speed up copying and use less system resources.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>px</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable downscaling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select which image format to convert the image to. Optimal will pick between JPG or PNG depending on the presence of an alpha channel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Embed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Naming</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify a template to use for naming the exported images or create your own by using the following substitutions:&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - Original name&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - Sequence number&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - Sequence number with leading zeroes&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - Scene name&lt;br&gt;&lt;br&gt;An empty template will result in the original name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether to include the canvas background or only render transparency where the exported images have transparency.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether to include image borders or not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Children</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether to include unselected child items like drawings and notes when exporting the images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select which format to be used for the export. The original format option can only be used if the Export cropping option is disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export cropping</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export only the currently cropped area.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number of recent opened files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the number of recently opened files under Open &gt; Open recent... in the right click menu.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the interval for how often periodic saves occur, in minutes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable periodic saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to periodically save your current scene at set intervals, set in minutes.&lt;br&gt;&lt;br&gt;Use it to make sure the open .brw file is updated without manually saving. If the current scene is not saved yet, this does nothing. Any unsaved changes are always stored to a temporary file, so this setting is not needed to make sure no changes are lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate scene thumbnails</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether to generate thumbnails when saving scenes. Disable this setting to speed up saving when using the No cache peformance mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask every time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved scene behavior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set what to do when a scene with unsaved changes is closed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ask every time&lt;/b&gt; shows a dialog asking what to do.&lt;br&gt;&lt;br&gt;&lt;b&gt;Discard&lt;/b&gt; automatically discards any unsaved changes without asking.&lt;br&gt;&lt;br&gt;&lt;b&gt;Save&lt;/b&gt; automatically saves the scene if there are changes. If the scene is not yet saved, the unsaved warning dialog will be shown.&lt;br&gt;&lt;br&gt;If &quot;Remember my choice&quot; is checked in the unsaved warning dialog, this setting is changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>kb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Large image warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimize large images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optimize all images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dots</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grid style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes the appearance of the grid. Choose between line grid and dot grid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage current scene</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage the optimization and storage location settings for the existing images in the currently opened scene.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Embed local images in save file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Embedding images makes the Brimlow file portable, but the file size bigger since a copy of the image will be stored inside the save file.&lt;br&gt;&lt;br&gt;Linking images makes the Brimlow file lightweight but less portable. To move or share the file, the images will need to be moved along with it. If the save file can&apos;t find images in their original paths, it will also look for them in its own current folder and subfolders.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default window mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to enable a window mode directly when you start Brimlow. Choose between Overlay, Mouse transparency, both, or last used. Select Normal to open Brimlow without a mode enabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mouse transparent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Last mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check on startup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to check for Brimlow updates at start up. An internet connection is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include beta versions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When checking for a new version, also check for new beta versions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock window while maximized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to force the Brimlow window to stay maximized when attempting to move it. Move will function like Pan (While Maximized).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show maximized on top of taskbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether the maximized window should cover the taskbar or not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double click title bar to maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether the window should maximize when double clicking the title bar or not.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Take window focus after image drop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether Brimlow should be the active window after dropping an image into it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select and pack new images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to auto-arrange images as soon as they are added.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pack new by</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the order of arrangement for newly added images. Set to pack by optimal arrangement, name or addition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Addition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale scene on window resize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to allow the canvas zoom to keep up accordingly when resizing the Brimlow window, instead of staying static and cropping the view area.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto open last scene on start up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to always open the most recently closed scene every time you start Brimlow. When enabled, hold %0 while starting Brimlow to temporarily disable this setting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open files in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether double clicking a file opens it in a new or existing Brimlow window. Also known as single application mode.&lt;br&gt;&lt;br&gt;&lt;b&gt;New window&lt;/b&gt; opens files in a new Brimlow instance.&lt;br&gt;&lt;br&gt;&lt;b&gt;Current window&lt;/b&gt; opens files in the current window, replacing what is already in the scene.&lt;br&gt;&lt;br&gt;&lt;b&gt;Window with scene open&lt;/b&gt; makes sure there is only one window for the same scene at a time. If the same scene is opened again, the window with that scene already open will be raised instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window with scene open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image borders</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set visibility of image borders to only when selected, all always, or off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selected only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll wheel functionality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set scroll wheel interaction behavior: Pan canvas, zoom canvas or nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pan canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert scroll wheel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invert the scroll wheel direction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trackpad gestures</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enables support for two finger pan and pinch to zoom.&lt;br&gt;&lt;br&gt;While disabled, trackpad gestures will behave the same as a mouse scroll wheel.&lt;br&gt;&lt;br&gt;While enabled, hold &lt;b&gt;%0&lt;/b&gt; during two finger pan to simulate a mouse scroll wheel.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Double click image to focus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether double clicking on an image will focus it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable transform gizmo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to show a transform gizmo around the selected images that can be interacted with to rotate and scale images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set visibility of the transform gizmo handles. Choose to show all, only borders, only handles or invisible. The handles stay interactable even when invisible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only handles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Handle size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set diameter of transform gizmo handle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade out when application is inactive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set if the transform gizmo should fade out when Brimlow is not the active window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotation mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Corners</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lollipop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lollipop handle size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lollipop length</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinch deadzone size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinch deadzone reset delay (ms)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bring selected images to front</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether selecting an image should re-arrange the layer order of the images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo history size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set how many undo states are available. Larger history sizes take up more RAM.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alignment padding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the spacing between aligned items when organizing images, in pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move window threshold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust distance threshold between moving the Brimlow window and opening the right click menu, in pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize border width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust size of the interactable edge/corner area for resizing the Brimlow window, in pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show window state change popup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable or disable the notification popping up when maximizing, setting window mode etc.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scene status icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the position and visibility of the scene status icon. This icon shows the scene locked state and if any background loading is ongoing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Don&apos;t show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Performance mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;No cache&lt;/b&gt; uses minimum memory, but high CPU usage and is slower at displaying images as you move around the canvas.&lt;br&gt;&lt;br&gt;&lt;b&gt;Cache on disk&lt;/b&gt; uses minimum memory, but high disk and CPU usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory&lt;/b&gt; runs faster, prioritizing quality, but high memory usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory, low zoom quality&lt;/b&gt; is the fastest setting, with a medium memory usage at the cost of lower image quality.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cache on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In memory, low zoom quality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress streamed images on disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CPU core allocation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sets CPU core usage for loading. Lower to prevent Brimlow from impacting other resource-sensitive applications.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto parent pasted notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically set the parent of pasted notes to the currently selected image or group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main window border</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn the 1 pixel border of the Brimlow window on or off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable mouse transparency on activate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically disable mouse transparency when the Brimlow window is activated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow time interval</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow, in seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow step order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow UI fade mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set whether the whole slideshow UI fades out or leaves the timer visible.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temporary directory location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change where Brimlow saves temporary files. Empty here means it will use the system default temporary directory.&lt;br&gt;&lt;br&gt; If you&apos;re experiencing slow saves or don&apos;t have enough disk space on the system disk it might help to move this to a secondary drive where you keep your Brimlow scenes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allow sending anonymous analytics</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No personal data or images will be sent, only statistics. This data will be used to make Brimlow better. For a complete overview of what data is collected, please see the privacy policy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use screen color profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Render images using the screen&apos;s color profile for more accurate color representation. Brimlow will try to use the profile of the screen it is on. When this is not enabled images are rendered with a standard sRGB color profile. Enabling this option might impact loading performance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default image sampling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the default image sampling for newly added images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bilinear&lt;/b&gt; blends pixels for a smoother look but will look blurry when zoomed in.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nearest neighbor&lt;/b&gt; renders pixels as they are which can be useful for pixel art.&lt;br&gt;&lt;br&gt;This can be changed per image with the &apos;Toggle bilinear sampling&apos; action.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nearest neighbor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show as tray icon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable to keep Brimlow as an icon in the system tray instead of a taskbar button.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on mouse over</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show on mouse move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never show</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title bar visibility</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set when to show the application top bar; always, only on mouse over, only when the cursor moves or never.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install or uninstall file associations for .brw files for the current user. Provides icons and double click to open functionality for .brw files in the file manager. If previously installed associations are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File manager thumbnails (.brw)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install or uninstall thumbnail support for .brw files from Brimlow 2.0 or newer in the file manager for the current user. If previously installed thumbnails are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFooterWidget</name>
    <message>
        <source>Restore to default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import settings file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export current settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This action can&apos;t be undone, consider exporting a backup first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimlow settings (*.ini)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure you want to import the settings from the selected settings file? All your current settings will be lost. Consider exporting your current settings as a backup first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimlow settings - %0.ini</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brimlow Settings (*.ini)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import settings warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import and overwrite</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Slideshow</name>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Play / Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>Browse for local file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select highlight color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font style</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextEdit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Toast</name>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Retry</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Tooltip</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransformCommand</name>
    <message>
        <source>Reached maximum size, please scale down your images.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reached minimum size, please scale up your images.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
