<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_419" sourcelanguage="en">
<context>
    <name></name>
    <message>
        <source>%0</source>
        <translation>%0</translation>
    </message>
    <message>
        <source>The data stream has read corrupt data.</source>
        <translation>El flujo de datos leyó datos dañados.</translation>
    </message>
    <message>
        <source>The data stream has read past the end of the data.</source>
        <translation>El flujo de datos leyó más allá del final de los datos.</translation>
    </message>
    <message>
        <source>The data stream cannot write to the underlying device.</source>
        <translation>El flujo de datos no puede escribir en el dispositivo subyacente.</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Version %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Changelog&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow is a simple and lightweight image viewer&lt;br /&gt; whose purpose is to display images without any&lt;br /&gt; distractions such as buttons or frames, while still&lt;br /&gt; providing the most common image transformation tools.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licenses&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Versión %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Registro de cambios&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow es un visor de imágenes simple y ligero&lt;br /&gt; cuyo propósito es mostrar imágenes sin distracciones&lt;br /&gt; como botones o marcos, y que a la vez ofrece&lt;br /&gt; las herramientas de transformación de imagen más comunes.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licencias&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>Action</name>
    <message>
        <source>Actions</source>
        <translation>Acciones</translation>
    </message>
    <message>
        <source>Pick color update</source>
        <translation>Actualización del selector de color</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>Mover ventana</translation>
    </message>
    <message>
        <source>Header move window</source>
        <translation>Mover ventana desde el encabezado</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>Cambiar tamaño de ventana</translation>
    </message>
    <message>
        <source>Cursor update</source>
        <translation>Actualización del cursor</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Open context menu</source>
        <translation>Abrir menú contextual</translation>
    </message>
    <message>
        <source>Context menu condition update</source>
        <translation>Actualización de condición del menú contextual</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Siempre visible</translation>
    </message>
    <message>
        <source>Always on bottom</source>
        <translation>Siempre al fondo</translation>
    </message>
    <message>
        <source>Always on top of...</source>
        <translation>Siempre encima de...</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Más</translation>
    </message>
    <message>
        <source>Toggle grid</source>
        <translation>Mostrar cuadrícula</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>Ajustar a la cuadrícula</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>Pan (while maximized)</source>
        <translation>Desplazar vista (ventana maximizada)</translation>
    </message>
    <message>
        <source>Pan (while locked)</source>
        <translation>Desplazar vista (bloqueado)</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Desplazar vista</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Show color code</source>
        <translation>Mostrar código de color</translation>
    </message>
    <message>
        <source>Show image coordinates</source>
        <translation>Mostrar coordenadas de la imagen</translation>
    </message>
    <message>
        <source>Select items</source>
        <translation>Seleccionar elementos</translation>
    </message>
    <message>
        <source>Continuous select</source>
        <translation>Agregar a la selección</translation>
    </message>
    <message>
        <source>Continuous deselect</source>
        <translation>Quitar de la selección</translation>
    </message>
    <message>
        <source>Move item</source>
        <translation>Mover elemento</translation>
    </message>
    <message>
        <source>Axis snapped move item</source>
        <translation>Mover elemento en un eje</translation>
    </message>
    <message>
        <source>Neighbor snapped move item</source>
        <translation>Mover elemento ajustado a vecinos</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Rotar</translation>
    </message>
    <message>
        <source>Snapped rotate</source>
        <translation>Rotar por pasos</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Escalar</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Voltear</translation>
    </message>
    <message>
        <source>Transform gizmo</source>
        <translation>Manipulador de transformación</translation>
    </message>
    <message>
        <source>Snapped transform gizmo</source>
        <translation>Manipulador de transformación por pasos</translation>
    </message>
    <message>
        <source>Center transform gizmo</source>
        <translation>Manipulador de transformación centrado</translation>
    </message>
    <message>
        <source>Individual transform gizmo</source>
        <translation>Manipulador de transformación individual</translation>
    </message>
    <message>
        <source>Change opacity</source>
        <translation>Cambiar opacidad</translation>
    </message>
    <message>
        <source>Crop selection</source>
        <translation>Recortar selección</translation>
    </message>
    <message>
        <source>Pan cropping</source>
        <translation>Desplazar recorte</translation>
    </message>
    <message>
        <source>Zoom cropping</source>
        <translation>Zoom en recorte</translation>
    </message>
    <message>
        <source>Transform gizmo move</source>
        <translation>Mover manipulador de transformación</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Deshacer</translation>
    </message>
    <message>
        <source>Focus image</source>
        <translation>Enfocar imagen</translation>
    </message>
    <message>
        <source>Focus canvas</source>
        <translation>Enfocar lienzo</translation>
    </message>
    <message>
        <source>Focus next image</source>
        <translation>Enfocar imagen siguiente</translation>
    </message>
    <message>
        <source>Focus previous image</source>
        <translation>Enfocar imagen anterior</translation>
    </message>
    <message>
        <source>Reset camera</source>
        <translation>Restablecer cámara</translation>
    </message>
    <message>
        <source>Reset camera zoom</source>
        <translation>Restablecer zoom de la cámara</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Escala de grises</translation>
    </message>
    <message>
        <source>Grayscale canvas</source>
        <translation>Lienzo en escala de grises</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Acercar</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Alejar</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Dibujar</translation>
    </message>
    <message>
        <source>Crop image</source>
        <translation>Recortar imagen</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Agrupar</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Desagrupar</translation>
    </message>
    <message>
        <source>Parent items</source>
        <translation>Anidar elementos</translation>
    </message>
    <message>
        <source>Optimize</source>
        <translation>Optimizar</translation>
    </message>
    <message>
        <source>Optimize canvas</source>
        <translation>Optimizar lienzo</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Borrar selección</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Óptimo</translation>
    </message>
    <message>
        <source>Arrange optimal</source>
        <translation>Organizar de forma óptima</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>Por nombre</translation>
    </message>
    <message>
        <source>Arrange by name</source>
        <translation>Organizar por nombre</translation>
    </message>
    <message>
        <source>By path</source>
        <translation>Por ruta</translation>
    </message>
    <message>
        <source>Arrange by path</source>
        <translation>Organizar por ruta</translation>
    </message>
    <message>
        <source>By order</source>
        <translation>Por orden</translation>
    </message>
    <message>
        <source>Arrange by order</source>
        <translation>Organizar por orden</translation>
    </message>
    <message>
        <source>By addition</source>
        <translation>Por adición</translation>
    </message>
    <message>
        <source>Arrange by addition</source>
        <translation>Organizar por adición</translation>
    </message>
    <message>
        <source>Randomly</source>
        <translation>Al azar</translation>
    </message>
    <message>
        <source>Arrange randomly</source>
        <translation>Organizar al azar</translation>
    </message>
    <message>
        <source>Pack all and optimize</source>
        <translation>Agrupar todo y optimizar</translation>
    </message>
    <message>
        <source>Flip image horizontally</source>
        <translation>Voltear imagen horizontalmente</translation>
    </message>
    <message>
        <source>Flip image vertically</source>
        <translation>Voltear imagen verticalmente</translation>
    </message>
    <message>
        <source>Reset cropping</source>
        <translation>Restablecer recorte</translation>
    </message>
    <message>
        <source>Reset transform</source>
        <translation>Restablecer transformación</translation>
    </message>
    <message>
        <source>Toggle bilinear sampling</source>
        <translation>Activar/desactivar filtrado bilineal</translation>
    </message>
    <message>
        <source>Toggle grayscale</source>
        <translation>Activar/desactivar escala de grises</translation>
    </message>
    <message>
        <source>Toggle locked</source>
        <translation>Bloquear/desbloquear</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Send to back</source>
        <translation>Enviar al fondo</translation>
    </message>
    <message>
        <source>Send to front</source>
        <translation>Traer al frente</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Alinear a la izquierda</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Alinear a la derecha</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>Alinear arriba</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>Alinear abajo</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Apilar</translation>
    </message>
    <message>
        <source>Distribute horizontal</source>
        <translation>Distribuir horizontalmente</translation>
    </message>
    <message>
        <source>Distribute vertical</source>
        <translation>Distribuir verticalmente</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Normalize height</source>
        <translation>Igualar altura</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Normalize width</source>
        <translation>Igualar ancho</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Normalize size</source>
        <translation>Igualar tamaño</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>Normalize area</source>
        <translation>Igualar área</translation>
    </message>
    <message>
        <source>Normalize scale</source>
        <translation>Igualar escala</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Edit item</source>
        <translation>Editar elemento</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Open source</source>
        <translation>Abrir origen</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>Presentación</translation>
    </message>
    <message>
        <source>Slideshow selection</source>
        <translation>Presentación de la selección</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the Brimlow window is maximized and the &apos;Lock window while maximized&apos; setting is set.</source>
        <translation>Igual que Desplazar vista, pero solo activo cuando la ventana de Brimlow está maximizada y la opción «Bloquear ventana al maximizar» está activada.</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the canvas is locked.</source>
        <translation>Igual que Desplazar vista, pero solo activo cuando el lienzo está bloqueado.</translation>
    </message>
    <message>
        <source>Move around inside the canvas area by holding down the shortcut buttons while moving the cursor.</source>
        <translation>Muévete por el lienzo manteniendo presionadas las teclas del atajo mientras mueves el cursor.</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag the cursor left or right to zoom in and out inside the canvas.</source>
        <translation>Mantén presionadas las teclas del atajo y arrastra el cursor a la izquierda o a la derecha para acercar o alejar el lienzo.</translation>
    </message>
    <message>
        <source>Press and hold down the shortcut buttons anywhere in the Brimlow window to pick the color. RGB, HSV and HEX values will be shown in the info window and can be copied. When picking colors from an image inside Brimlow the image&apos;s opacity will be ignored.</source>
        <translation>Mantén presionadas las teclas del atajo en cualquier lugar de la ventana de Brimlow para tomar el color. Los valores RGB, HSV y HEX se muestran en la ventana de información y se pueden copiar. Al tomar colores de una imagen dentro de Brimlow, se ignora la opacidad de la imagen.</translation>
    </message>
    <message>
        <source>Get info about the X and Y pixel coordinates in an image. 0, 0 is in the top left corner.</source>
        <translation>Muestra las coordenadas X e Y de los píxeles de una imagen. 0, 0 es la esquina superior izquierda.</translation>
    </message>
    <message>
        <source>Deselect all items other than the item under the mouse cursor or the items inside a dragged out rectangle.</source>
        <translation>Deselecciona todos los elementos excepto el que está bajo el cursor o los que están dentro del rectángulo trazado.</translation>
    </message>
    <message>
        <source>Add the item under the mouse cursor or all items inside a dragged out rectangle to the current selection.</source>
        <translation>Agrega el elemento bajo el cursor o todos los elementos del rectángulo trazado a la selección actual.</translation>
    </message>
    <message>
        <source>Remove the item under the mouse cursor or all items inside a dragged out rectangle from the current selection.</source>
        <translation>Quita de la selección actual el elemento bajo el cursor o todos los elementos del rectángulo trazado.</translation>
    </message>
    <message>
        <source>Move the selected items by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>Mueve los elementos seleccionados manteniendo presionadas las teclas del atajo mientras mueves el cursor en la dirección deseada.</translation>
    </message>
    <message>
        <source>Constrain images to move in straight lines.</source>
        <translation>Limita el movimiento de las imágenes a líneas rectas.</translation>
    </message>
    <message>
        <source>Snap move images to the closest edges of other items.</source>
        <translation>Ajusta las imágenes movidas a los bordes más cercanos de otros elementos.</translation>
    </message>
    <message>
        <source>Resize an image or note, non-destructively. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>Cambia el tamaño de una imagen o nota sin alterarla. Arrastra la imagen a la izquierda o a la derecha manteniendo presionadas las teclas del atajo.</translation>
    </message>
    <message>
        <source>Rotate the selected items around the selection center by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>Rota los elementos seleccionados alrededor del centro de la selección manteniendo presionadas las teclas del atajo mientras mueves el cursor en la dirección deseada.</translation>
    </message>
    <message>
        <source>Rotate the selected items to the nearest 45 degrees by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>Rota los elementos seleccionados en pasos de 45 grados manteniendo presionadas las teclas del atajo mientras mueves el cursor en la dirección deseada.</translation>
    </message>
    <message>
        <source>Flip images manually by holding the shortcut buttons and dragging the cursor in the direction you want to flip them.</source>
        <translation>Voltea las imágenes manualmente manteniendo presionadas las teclas del atajo y arrastrando el cursor en la dirección en que quieras voltearlas.</translation>
    </message>
    <message>
        <source>Adjust the opacity of the selected image. Hold the shortcut buttons and drag the cursor left or right to decrease or increase opacity.</source>
        <translation>Ajusta la opacidad de la imagen seleccionada. Mantén presionadas las teclas del atajo y arrastra el cursor a la izquierda o a la derecha para disminuir o aumentar la opacidad.</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag out a rectangle with the cursor to crop inside the selection. The cropping is non-destructive.</source>
        <translation>Mantén presionadas las teclas del atajo y traza un rectángulo con el cursor para recortar dentro de él. El recorte no altera la imagen.</translation>
    </message>
    <message>
        <source>Move the image around inside the cropping area by holding down the shortcut buttons and then dragging the image around.</source>
        <translation>Mueve la imagen dentro del área de recorte manteniendo presionadas las teclas del atajo y arrastrando la imagen.</translation>
    </message>
    <message>
        <source>Zoom in and out inside the cropped area. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>Acerca o aleja dentro del área recortada. Arrastra la imagen a la izquierda o a la derecha manteniendo presionadas las teclas del atajo.</translation>
    </message>
    <message>
        <source>Zoom in on selected images. Repeat to go back to previous view.</source>
        <translation>Acerca la vista a las imágenes seleccionadas. Repite para volver a la vista anterior.</translation>
    </message>
    <message>
        <source>Adjust the view so the full canvas is visible.</source>
        <translation>Ajusta la vista para que todo el lienzo sea visible.</translation>
    </message>
    <message>
        <source>Step to the next image in the order of the hierarchy.</source>
        <translation>Pasa a la imagen siguiente en el orden de la jerarquía.</translation>
    </message>
    <message>
        <source>Step to the previous image in the order of the hierarchy.</source>
        <translation>Pasa a la imagen anterior en el orden de la jerarquía.</translation>
    </message>
    <message>
        <source>The camera will be reset to the default position (0, 0) in the window.</source>
        <translation>La cámara vuelve a la posición predeterminada (0, 0) en la ventana.</translation>
    </message>
    <message>
        <source>The view zoom will be reset to 100%.</source>
        <translation>El zoom de la vista vuelve al 100%.</translation>
    </message>
    <message>
        <source>Turn everything on the canvas into grayscale.</source>
        <translation>Muestra todo el contenido del lienzo en escala de grises.</translation>
    </message>
    <message>
        <source>Zoom into the canvas by 10%.</source>
        <translation>Acerca el lienzo un 10%.</translation>
    </message>
    <message>
        <source>Zoom out from the canvas by 10%.</source>
        <translation>Aleja el lienzo un 10%.</translation>
    </message>
    <message>
        <source>Create a note for writing text. Move, rotate and resize like images.</source>
        <translation>Crea una nota para escribir texto. Se mueve, rota y cambia de tamaño como las imágenes.</translation>
    </message>
    <message>
        <source>Draw simple lines with a pen tool.</source>
        <translation>Dibuja líneas simples con una pluma.</translation>
    </message>
    <message>
        <source>Group the selected items.</source>
        <translation>Agrupa los elementos seleccionados.</translation>
    </message>
    <message>
        <source>Ungroup the selected items.</source>
        <translation>Desagrupa los elementos seleccionados.</translation>
    </message>
    <message>
        <source>Parent the selected items to the first selected item.</source>
        <translation>Anida los elementos seleccionados en el primer elemento seleccionado.</translation>
    </message>
    <message>
        <source>Fit the canvas snugly around all the images on the board.</source>
        <translation>Ajusta el lienzo alrededor de todas las imágenes del tablero.</translation>
    </message>
    <message>
        <source>Deselect all selected images.</source>
        <translation>Deselecciona todas las imágenes seleccionadas.</translation>
    </message>
    <message>
        <source>Brimlow will try to pack everything to fit the current window size.</source>
        <translation>Brimlow intentará organizar todo para que quepa en el tamaño actual de la ventana.</translation>
    </message>
    <message>
        <source>Arrange by name. Unnamed images will be ordered by file name.</source>
        <translation>Organiza por nombre. Las imágenes sin nombre se ordenan por nombre de archivo.</translation>
    </message>
    <message>
        <source>Arrange by file path.</source>
        <translation>Organiza por ruta de archivo.</translation>
    </message>
    <message>
        <source>Arrange by hierarchy order.</source>
        <translation>Organiza según el orden de la jerarquía.</translation>
    </message>
    <message>
        <source>Arrange by order of time added to the scene.</source>
        <translation>Organiza según el orden en que se agregaron a la escena.</translation>
    </message>
    <message>
        <source>Arrange selected items randomly.</source>
        <translation>Organiza al azar los elementos seleccionados.</translation>
    </message>
    <message>
        <source>Arrange all images for optimal space and then runs Optimize on the canvas.</source>
        <translation>Organiza todas las imágenes para aprovechar al máximo el espacio y luego optimiza el lienzo.</translation>
    </message>
    <message>
        <source>Flip selection horizontally.</source>
        <translation>Voltea la selección horizontalmente.</translation>
    </message>
    <message>
        <source>Flip selection vertically.</source>
        <translation>Voltea la selección verticalmente.</translation>
    </message>
    <message>
        <source>Reset the cropping and restore the image to its original shape and size.</source>
        <translation>Restablece el recorte y devuelve la imagen a su forma y tamaño originales.</translation>
    </message>
    <message>
        <source>Reset the size and rotation of an image.</source>
        <translation>Restablece el tamaño y la rotación de una imagen.</translation>
    </message>
    <message>
        <source>Switch pixel interpolation of selected images between nearest neighbor and bilinear filtering. Useful for displaying pixel art.</source>
        <translation>Alterna la interpolación de píxeles de las imágenes seleccionadas entre vecino más cercano y filtrado bilineal. Útil para mostrar pixel art.</translation>
    </message>
    <message>
        <source>Make the selected images grayscale.</source>
        <translation>Muestra las imágenes seleccionadas en escala de grises.</translation>
    </message>
    <message>
        <source>Lock or unlock the selected items. Locked items can&apos;t be selected for manipulation in the view but can be selected through the hierarchy.</source>
        <translation>Bloquea o desbloquea los elementos seleccionados. Los elementos bloqueados no se pueden seleccionar para manipularlos en la vista, pero sí desde la jerarquía.</translation>
    </message>
    <message>
        <source>Read or edit a comment on the selected item.</source>
        <translation>Lee o edita el comentario del elemento seleccionado.</translation>
    </message>
    <message>
        <source>Place selection under everything else.</source>
        <translation>Coloca la selección debajo de todo lo demás.</translation>
    </message>
    <message>
        <source>Place selection on top of everything else.</source>
        <translation>Coloca la selección encima de todo lo demás.</translation>
    </message>
    <message>
        <source>Delete selected images from the scene.</source>
        <translation>Elimina de la escena las imágenes seleccionadas.</translation>
    </message>
    <message>
        <source>Push selected images to the left.</source>
        <translation>Empuja las imágenes seleccionadas hacia la izquierda.</translation>
    </message>
    <message>
        <source>Push selected images to the right.</source>
        <translation>Empuja las imágenes seleccionadas hacia la derecha.</translation>
    </message>
    <message>
        <source>Push selected images to the top.</source>
        <translation>Empuja las imágenes seleccionadas hacia arriba.</translation>
    </message>
    <message>
        <source>Push selected images to the bottom.</source>
        <translation>Empuja las imágenes seleccionadas hacia abajo.</translation>
    </message>
    <message>
        <source>Stack selected images on top of each other in a pile in order of layering in the scene.</source>
        <translation>Apila las imágenes seleccionadas unas sobre otras según su orden de capas en la escena.</translation>
    </message>
    <message>
        <source>Place out selected objects in a horizontal row.</source>
        <translation>Coloca los objetos seleccionados en una fila horizontal.</translation>
    </message>
    <message>
        <source>Place out selected objects in a vertical row.</source>
        <translation>Coloca los objetos seleccionados en una columna vertical.</translation>
    </message>
    <message>
        <source>Resize selection to all have the same height, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>Da a toda la selección la misma altura, según la fuente de tamaño elegida (promedio de todas las imágenes seleccionadas o la primera imagen seleccionada).</translation>
    </message>
    <message>
        <source>Resize selection to all have the same width, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>Da a toda la selección el mismo ancho, según la fuente de tamaño elegida (promedio de todas las imágenes seleccionadas o la primera imagen seleccionada).</translation>
    </message>
    <message>
        <source>Resize all selected items so their largest sides have the same size, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>Cambia el tamaño de todos los elementos seleccionados para que su lado más largo mida lo mismo, según la fuente de tamaño elegida (promedio de todas las imágenes seleccionadas o la primera imagen seleccionada).</translation>
    </message>
    <message>
        <source>Resize selection to all have the same area, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>Da a toda la selección la misma área, según la fuente de tamaño elegida (promedio de todas las imágenes seleccionadas o la primera imagen seleccionada).</translation>
    </message>
    <message>
        <source>Resize selection to all have the same scale, based on the average scale proportionate to the scene of the selected size source (average of all selected images or the first selected image).</source>
        <translation>Da a toda la selección la misma escala, según la escala promedio respecto a la escena de la fuente de tamaño elegida (promedio de todas las imágenes seleccionadas o la primera imagen seleccionada).</translation>
    </message>
    <message>
        <source>Start editing a selected item, such as a note or drawing.</source>
        <translation>Empieza a editar un elemento seleccionado, como una nota o un dibujo.</translation>
    </message>
    <message>
        <source>Select everything in the scene.</source>
        <translation>Selecciona todo el contenido de la escena.</translation>
    </message>
    <message>
        <source>Open the original location of an image, either locally on the computer or in the web browser.</source>
        <translation>Abre la ubicación original de una imagen, ya sea en la computadora o en el navegador web.</translation>
    </message>
    <message>
        <source>Focus on an image in the selection for 10s (by default, can be changed in settings) before automatically moving to the next in line.</source>
        <translation>Enfoca una imagen de la selección durante 10 s (valor predeterminado, se puede cambiar en la configuración) antes de pasar automáticamente a la siguiente.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>Paleta de comandos</translation>
    </message>
    <message>
        <source>Show the command palette where you can search for and run all available commands.</source>
        <translation>Muestra la paleta de comandos, donde puedes buscar y ejecutar todos los comandos disponibles.</translation>
    </message>
    <message>
        <source>Cancel progress</source>
        <translation>Cancelar progreso</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Open the help dialog.</source>
        <translation>Abre la ventana de ayuda.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Hierarchy</source>
        <translation>Jerarquía</translation>
    </message>
    <message>
        <source>Show all items in the scene in a tree view.</source>
        <translation>Muestra todos los elementos de la escena en una vista de árbol.</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rehacer</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>Transparente al mouse</translation>
    </message>
    <message>
        <source>Makes mouse clicks pass through Brimlow onto the application below. Together with Always on Top and setting Brimlow to semi-transparent this can, for example, be used to trace an image from Brimlow onto a painting program. To exit this mode, make sure Brimlow has focus by clicking on it in the taskbar/dock before using the shortcut.</source>
        <translation>Los clics del mouse pasan a través de Brimlow hacia la aplicación de abajo. Junto con Siempre visible y Brimlow semitransparente, esto sirve, por ejemplo, para calcar una imagen de Brimlow en un programa de pintura. Para salir de este modo, asegúrate de que Brimlow tenga el foco haciendo clic en él en la barra de tareas/dock antes de usar el atajo.</translation>
    </message>
    <message>
        <source>Overlay selection</source>
        <translation>Superponer selección</translation>
    </message>
    <message>
        <source>Every image will get an individual window and can be moved around separately. The background will be gone and the images will float on their own.</source>
        <translation>Cada imagen tendrá su propia ventana y se podrá mover por separado. El fondo desaparecerá y las imágenes flotarán solas.</translation>
    </message>
    <message>
        <source>Resize to selection</source>
        <translation>Ajustar a la selección</translation>
    </message>
    <message>
        <source>Resize the Brimlow window to fit selected images. If nothing is selected, resizes the Brimlow window to fit all images in the scene.</source>
        <translation>Cambia el tamaño de la ventana de Brimlow para que quepan las imágenes seleccionadas. Si no hay nada seleccionado, se ajusta a todas las imágenes de la escena.</translation>
    </message>
    <message>
        <source>Lock window</source>
        <translation>Bloquear ventana</translation>
    </message>
    <message>
        <source>Lock the Brimlow window in place so it cannot be accidentally moved.</source>
        <translation>Bloquea la ventana de Brimlow en su lugar para que no se mueva por accidente.</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>Nueva ventana</translation>
    </message>
    <message>
        <source>Open a new Brimlow window.</source>
        <translation>Abre una nueva ventana de Brimlow.</translation>
    </message>
    <message>
        <source>Lock canvas</source>
        <translation>Bloquear lienzo</translation>
    </message>
    <message>
        <source>Lock everything on the canvas so items cannot be interacted with. Great when you don&apos;t want to accidentally move things around.</source>
        <translation>Bloquea todo el lienzo para que no se pueda interactuar con los elementos. Ideal para no mover nada por accidente.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Save the changes in your current file. Opens the Save as dialog if your scene isn&apos;t saved yet.</source>
        <translation>Guarda los cambios del archivo actual. Abre el diálogo Guardar como si la escena aún no se ha guardado.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>Save your scene as a .brw file.</source>
        <translation>Guarda la escena como archivo .brw.</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Escena</translation>
    </message>
    <message>
        <source>Export the canvas area as a single image to the chosen location.</source>
        <translation>Exporta el área del lienzo como una sola imagen en la ubicación elegida.</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>Exportar escena</translation>
    </message>
    <message>
        <source>Selected as scene</source>
        <translation>Selección como escena</translation>
    </message>
    <message>
        <source>Export the selected images as a single image to the chosen location.</source>
        <translation>Exporta las imágenes seleccionadas como una sola imagen en la ubicación elegida.</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>Exportar selección como escena</translation>
    </message>
    <message>
        <source>All images</source>
        <translation>Todas las imágenes</translation>
    </message>
    <message>
        <source>Export all images as separate images to the chosen location.</source>
        <translation>Exporta todas las imágenes por separado en la ubicación elegida.</translation>
    </message>
    <message>
        <source>Export all images</source>
        <translation>Exportar todas las imágenes</translation>
    </message>
    <message>
        <source>Selected images</source>
        <translation>Imágenes seleccionadas</translation>
    </message>
    <message>
        <source>Export selected images as separate images to the chosen location.</source>
        <translation>Exporta las imágenes seleccionadas por separado en la ubicación elegida.</translation>
    </message>
    <message>
        <source>Export selected images</source>
        <translation>Exportar imágenes seleccionadas</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Browse the computer and navigate to a previously saved Brimlow file to open it.</source>
        <translation>Explora la computadora hasta un archivo de Brimlow guardado para abrirlo.</translation>
    </message>
    <message>
        <source>Open scene location</source>
        <translation>Abrir ubicación de la escena</translation>
    </message>
    <message>
        <source>Shows the currently loaded scene in the file explorer.</source>
        <translation>Muestra la escena cargada en el explorador de archivos.</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>Abrir imágenes</translation>
    </message>
    <message>
        <source>Browse to import images from your computer.</source>
        <translation>Explora la computadora para importar imágenes.</translation>
    </message>
    <message>
        <source>New scene</source>
        <translation>Nueva escena</translation>
    </message>
    <message>
        <source>Reset the Brimlow canvas and clear any images. If there are images in the scene, an unsaved scene warning will pop up.</source>
        <translation>Restablece el lienzo de Brimlow y quita todas las imágenes. Si hay imágenes en la escena, aparecerá un aviso de escena sin guardar.</translation>
    </message>
    <message>
        <source>Increase application opacity</source>
        <translation>Aumentar opacidad de la aplicación</translation>
    </message>
    <message>
        <source>Increase the transparency of the whole Brimlow application.</source>
        <translation>Reduce la transparencia de toda la aplicación Brimlow.</translation>
    </message>
    <message>
        <source>Decrease application opacity</source>
        <translation>Disminuir opacidad de la aplicación</translation>
    </message>
    <message>
        <source>Decrease the transparency of the whole Brimlow application.</source>
        <translation>Aumenta la transparencia de toda la aplicación Brimlow.</translation>
    </message>
    <message>
        <source>Simulate crash</source>
        <translation>Simular bloqueo</translation>
    </message>
    <message>
        <source>Simulate assert</source>
        <translation>Simular aserción</translation>
    </message>
    <message>
        <source>Brimlow will go fullscreen. Toggle off or move the window to go back to windowed mode.</source>
        <translation>Brimlow pasará a pantalla completa. Desactívalo o mueve la ventana para volver al modo ventana.</translation>
    </message>
    <message>
        <source>Minimize window to taskbar/dock. Click the icon in the taskbar/dock to restore the Brimlow window.</source>
        <translation>Minimiza la ventana a la barra de tareas/dock. Haz clic en el icono de la barra de tareas/dock para restaurar la ventana de Brimlow.</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will always stay on top of all other windows. Great for saving screen space!</source>
        <translation>Al activarlo, la ventana de Brimlow siempre estará encima de todas las demás ventanas. ¡Ideal para ahorrar espacio en pantalla!</translation>
    </message>
    <message>
        <source>Enable to make Brimlow show on top of a single application of your choice.</source>
        <translation>Activa para mostrar Brimlow encima de una sola aplicación de tu elección.</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will stay below every other window.</source>
        <translation>Al activarlo, la ventana de Brimlow quedará debajo de todas las demás ventanas.</translation>
    </message>
    <message>
        <source>Exit the Brimlow application.</source>
        <translation>Sale de la aplicación Brimlow.</translation>
    </message>
    <message>
        <source>Press the shortcut buttons to open the menu containing all the tools.</source>
        <translation>Presiona las teclas del atajo para abrir el menú con todas las herramientas.</translation>
    </message>
    <message>
        <source>Move the Brimlow window by pressing the shortcut buttons while moving the cursor.</source>
        <translation>Mueve la ventana de Brimlow presionando las teclas del atajo mientras mueves el cursor.</translation>
    </message>
    <message>
        <source>Grab a corner or side of the Brimlow window to resize the Brimlow window.</source>
        <translation>Toma una esquina o un borde de la ventana de Brimlow para cambiar su tamaño.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Modo</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Lienzo</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Organizar</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Alinear</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Igualar</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Copy text formatting</source>
        <translation>Copiar formato</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Paste without formatting</source>
        <translation>Pegar sin formato</translation>
    </message>
    <message>
        <source>Paste text formatting</source>
        <translation>Pegar formato</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Pluma</translation>
    </message>
    <message>
        <source>Select pen tool</source>
        <translation>Seleccionar herramienta pluma</translation>
    </message>
    <message>
        <source>Line tool</source>
        <translation>Herramienta línea</translation>
    </message>
    <message>
        <source>Select line tool</source>
        <translation>Seleccionar herramienta línea</translation>
    </message>
    <message>
        <source>Ellipse tool</source>
        <translation>Herramienta elipse</translation>
    </message>
    <message>
        <source>Select ellipse tool</source>
        <translation>Seleccionar herramienta elipse</translation>
    </message>
    <message>
        <source>Rectangle tool</source>
        <translation>Herramienta rectángulo</translation>
    </message>
    <message>
        <source>Select rectangle tool</source>
        <translation>Seleccionar herramienta rectángulo</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Borrador</translation>
    </message>
    <message>
        <source>Select eraser tool</source>
        <translation>Seleccionar borrador</translation>
    </message>
    <message>
        <source>Pen color</source>
        <translation>Color de la pluma</translation>
    </message>
    <message>
        <source>Pen width large</source>
        <translation>Trazo grueso</translation>
    </message>
    <message>
        <source>Pen width medium</source>
        <translation>Trazo mediano</translation>
    </message>
    <message>
        <source>Pen width small</source>
        <translation>Trazo fino</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Sólido</translation>
    </message>
    <message>
        <source>Pen style solid</source>
        <translation>Estilo de trazo sólido</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>Punteado</translation>
    </message>
    <message>
        <source>Pen style dotted</source>
        <translation>Estilo de trazo punteado</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Flecha</translation>
    </message>
    <message>
        <source>Pen style arrow</source>
        <translation>Estilo de trazo flecha</translation>
    </message>
    <message>
        <source>Cancel drawing</source>
        <translation>Cancelar dibujo</translation>
    </message>
    <message>
        <source>Finish drawing shape</source>
        <translation>Terminar forma</translation>
    </message>
    <message>
        <source>Finish editing note</source>
        <translation>Terminar edición de la nota</translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation>Abrir reciente</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anclar</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Desanclar</translation>
    </message>
    <message>
        <source>Show in file explorer</source>
        <translation>Mostrar en el explorador de archivos</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>Quitar de recientes</translation>
    </message>
    <message>
        <source>Recent files settings</source>
        <translation>Configuración de archivos recientes</translation>
    </message>
    <message>
        <source>Unlock item</source>
        <translation>Desbloquear elemento</translation>
    </message>
    <message>
        <source>Copy the current selection.</source>
        <translation>Copia la selección actual.</translation>
    </message>
    <message>
        <source>Copy as file</source>
        <translation>Copiar como archivo</translation>
    </message>
    <message>
        <source>Copy the current selection as a temporary PNG file for pasting into file-only applications, for example a file browser.</source>
        <translation>Copia la selección actual como archivo PNG temporal para pegarla en aplicaciones que solo aceptan archivos, por ejemplo un explorador de archivos.</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplicar</translation>
    </message>
    <message>
        <source>Duplicate the current selection.</source>
        <translation>Duplica la selección actual.</translation>
    </message>
    <message>
        <source>Cut out the current selection.</source>
        <translation>Corta la selección actual.</translation>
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
        <translation type="unfinished">Cancelar</translation>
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
        <source>Installing updates is not available in this build.</source>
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
</context>
<context>
    <name>BaseFrame</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>ColorCustomizer</name>
    <message>
        <source>Colors</source>
        <translation>Colores</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Select %0 color</source>
        <translation>Seleccionar color de %0</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>Eliminar ajuste preestablecido</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the &apos;%0&apos; preset?</source>
        <translation>¿Seguro que quieres eliminar el ajuste preestablecido &apos;%0&apos;?</translation>
    </message>
    <message>
        <source>Save to preset</source>
        <translation>Guardar en ajuste preestablecido</translation>
    </message>
    <message>
        <source>Select which preset to save the current color setup to:</source>
        <translation>Selecciona en qué ajuste preestablecido guardar la configuración de colores actual:</translation>
    </message>
    <message>
        <source>Theme presets</source>
        <translation>Temas predefinidos</translation>
    </message>
    <message>
        <source>Save current to preset</source>
        <translation>Guardar actual en ajuste preestablecido</translation>
    </message>
</context>
<context>
    <name>ColorPickerButton</name>
    <message>
        <source>Click and hold down on the color picker button and drag to pick a color off the screen.</source>
        <translation>Mantén presionado el botón del selector y arrastra para tomar un color de la pantalla.</translation>
    </message>
</context>
<context>
    <name>ColorSelector</name>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Select color</source>
        <translation>Seleccionar color</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Borrar</translation>
    </message>
</context>
<context>
    <name>ColorValuesWidget</name>
    <message>
        <source>Copy HEX value to clipboard</source>
        <translation>Copiar valor HEX al portapapeles</translation>
    </message>
    <message>
        <source>Copy CSS value to clipboard</source>
        <translation>Copiar valor CSS al portapapeles</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>¡Copiado al portapapeles!</translation>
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
    <name>ConfirmDialog</name>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>No volver a mostrar</translation>
    </message>
    <message>
        <source>Remember my choice</source>
        <translation>Recordar mi elección</translation>
    </message>
    <message>
        <source>Save choice</source>
        <translation>Guardar elección</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>CopyPasteHandler</name>
    <message>
        <source>Saving copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomizeSettings</name>
    <message>
        <source>Empty</source>
        <translation>Vacío</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Default:</source>
        <translation>Predeterminado:</translation>
    </message>
    <message>
        <source>%0 + Dbl click to restore default</source>
        <translation>%0 + doble clic para restablecer el valor predeterminado</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activado</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>Aplicar cambios</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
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
        <translation type="unfinished">Examinar</translation>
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
        <translation type="unfinished">¡Copiado al portapapeles!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">Aceptar</translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>Source not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find explorer process: %0</source>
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
        <source>The system cannot find the file specified: %0</source>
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
        <source>Failed to save the log to %0: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for an image of %0 x %1 pixels.</source>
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
        <source>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Controls&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For more in depth help refer to the &lt;a href=&quot;%0/handbook/%1&quot;&gt;handbook&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;These are Brimlows most basic controls:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Move window&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Open menu&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Select images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;left click/drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Focus images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;double left click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoom to pointer&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll wheel&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pan Scene&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll click drag&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;To see all controls and set them yourself, check&lt;br&gt;out &lt;a href=&quot;:/keybinder&quot;&gt;keyboard shortcuts&lt;/a&gt; and the &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;default shortcuts&lt;/a&gt;&lt;br&gt;web page for more details.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Support&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For troubleshooting, please consult the &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;.&lt;br&gt;For additional help, submitting bug reports,&lt;br&gt;suggestions, or anything else you might&lt;br&gt;want to tell us, visit the &lt;a href=&quot;%0/forum&quot;&gt;forums&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;About Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</source>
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
        <translation type="unfinished">Cancelar</translation>
    </message>
    <message>
        <source>%0 already exists.&lt;br&gt;Do you want to replace it?</source>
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
        <translation type="unfinished">Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Cancelar</translation>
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
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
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
    <message>
        <source>%n image(s) will be affected</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Used by %n item(s) in the scene.</source>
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
        <translation type="unfinished">Cancelar</translation>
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
        <source>This will %0 file associations for .brw files in the file explorer. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Success</source>
        <translation type="unfinished">Éxito</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">Aceptar</translation>
    </message>
    <message>
        <source>Successfully %0 file associations. You might need to restart explorer for this to take effect.</source>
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
        <source>This will %0 the thumbnail provider for .brw files in the file explorer. Are you sure?</source>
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
        <translation type="unfinished">Cancelar</translation>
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
        <translation type="unfinished">Cancelar</translation>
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
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n minute(s) ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n hour(s) ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n day(s) ago</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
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
        <translation type="unfinished">Cancelar</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished">Examinar</translation>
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
        <translation type="unfinished">Eliminar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Cancelar</translation>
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
        <source>Failed to create temporary save file because a file with the same name already exists and can&apos;t be removed: %0: %1</source>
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
        <translation>Idioma</translation>
    </message>
    <message>
        <source>Application opacity</source>
        <translation>Opacidad de la aplicación</translation>
    </message>
    <message>
        <source>Globally adjust opacity of the window.</source>
        <translation>Ajusta la opacidad de toda la ventana.</translation>
    </message>
    <message>
        <source>Rounded window corners</source>
        <translation>Esquinas de ventana redondeadas</translation>
    </message>
    <message>
        <source>Set window style on all windows except the main window.</source>
        <translation>Se aplica a todas las ventanas excepto la ventana principal.</translation>
    </message>
    <message>
        <source>Application font</source>
        <translation>Fuente de la aplicación</translation>
    </message>
    <message>
        <source>Secondary background</source>
        <translation>Fondo secundario</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Fondo</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Borde</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Text hover</source>
        <translation>Texto al pasar el cursor</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Deshabilitado</translation>
    </message>
    <message>
        <source>Menu background</source>
        <translation>Fondo del menú</translation>
    </message>
    <message>
        <source>Menu border</source>
        <translation>Borde del menú</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Principal</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Secundario</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Peligro</translation>
    </message>
    <message>
        <source>Input background</source>
        <translation>Fondo de los campos</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Oscuro</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Claro</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Cristal</translation>
    </message>
    <message>
        <source>Custom1</source>
        <translation>Personal 1</translation>
    </message>
    <message>
        <source>Custom2</source>
        <translation>Personal 2</translation>
    </message>
    <message>
        <source>Custom3</source>
        <translation>Personal 3</translation>
    </message>
    <message>
        <source>Custom4</source>
        <translation>Personal 4</translation>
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
        <source>Install or uninstall file associations for .brw files for the current user. Provides icons and double click to open functionality for .brw files in the file explorer. If previously installed associations are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explorer thumbnails (.brw)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install or uninstall thumbnail support for .brw files from Brimlow 2.0 or newer in the file explorer for the current user. If previously installed thumbnails are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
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
</context>
<context>
    <name>Slideshow</name>
    <message>
        <source>Close</source>
        <translation type="unfinished">Cerrar</translation>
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
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>Browse for local file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation type="unfinished">Aplicar</translation>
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
