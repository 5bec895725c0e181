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
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>Build: %0</source>
        <translation>Compilación: %0</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Version %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Changelog&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow is a simple and lightweight image viewer&lt;br /&gt;whose purpose is to display images without any&lt;br /&gt;distractions such as buttons or frames, while still&lt;br /&gt;providing the most common image transformation tools.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licenses&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Versión %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Registro de cambios&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow es un visor de imágenes simple y ligero&lt;br /&gt;cuyo propósito es mostrar imágenes sin distracciones&lt;br /&gt;como botones o marcos, y que a la vez ofrece&lt;br /&gt;las herramientas de transformación de imagen más comunes.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licencias&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</translation>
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
        <translation>Igual que Desplazar vista, pero solo activo cuando la ventana de Brimlow está maximizada y la opción &quot;Bloquear ventana al maximizar&quot; está activada.</translation>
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
    <message>
        <source>Open most recent</source>
        <translation>Abrir el más reciente</translation>
    </message>
    <message>
        <source>Open the most recently opened Brimlow file.</source>
        <translation>Abre el archivo de Brimlow abierto más recientemente.</translation>
    </message>
    <message>
        <source>Manage images</source>
        <translation>Administrar imágenes</translation>
    </message>
    <message>
        <source>Batch modify image resolution, image sizes, formats and the location of image data.</source>
        <translation>Modifica por lotes la resolución, el tamaño, el formato y la ubicación de los datos de las imágenes.</translation>
    </message>
    <message>
        <source>Relink missing images</source>
        <translation>Revincular imágenes faltantes</translation>
    </message>
    <message>
        <source>If Embed local images is disabled and images cannot be found on disk, a question mark will be displayed instead of the images. If images are moved or renamed, they can be relinked. Use this shortcut or double-click on an image to choose the new sources.</source>
        <translation>Si Incrustar imágenes locales está desactivado y no se encuentran imágenes en el disco, se mostrará un signo de interrogación en su lugar. Si las imágenes se movieron o cambiaron de nombre, se pueden revincular. Usa este atajo o haz doble clic en una imagen para elegir los nuevos orígenes.</translation>
    </message>
    <message>
        <source>Replace image</source>
        <translation>Reemplazar imagen</translation>
    </message>
    <message>
        <source>Replace a single image with another one selected from disk.</source>
        <translation>Reemplaza una imagen por otra seleccionada del disco.</translation>
    </message>
    <message>
        <source>Grid none</source>
        <translation>Sin cuadrícula</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguna</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>Cuadrícula de líneas</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Grid dots</source>
        <translation>Cuadrícula de puntos</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Preset %0</source>
        <translation>Ajuste preestablecido %0</translation>
    </message>
    <message>
        <source>Activate the color preset &apos;%0&apos; on the color settings page.</source>
        <translation>Activa el ajuste preestablecido de colores &apos;%0&apos; de la página de colores de la configuración.</translation>
    </message>
    <message>
        <source>Title bar settings</source>
        <translation>Configuración de la barra de título</translation>
    </message>
    <message>
        <source>%0 settings</source>
        <translation>Configuración: %0</translation>
    </message>
    <message>
        <source>Open the %0 tab in the settings menu.</source>
        <translation>Abre la pestaña %0 de la configuración.</translation>
    </message>
    <message>
        <source>Show add popup menu</source>
        <translation>Mostrar menú de agregar</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Agregar nota</translation>
    </message>
    <message>
        <source>Set opacity %0%</source>
        <translation>Opacidad %0%</translation>
    </message>
    <message>
        <source>%0%</source>
        <translation>%0%</translation>
    </message>
    <message>
        <source>Show opacity popup menu</source>
        <translation>Mostrar menú de opacidad</translation>
    </message>
    <message>
        <source>Show organize menu</source>
        <translation>Mostrar menú de organizar</translation>
    </message>
    <message>
        <source>Show misc popup menu</source>
        <translation>Mostrar menú de varios</translation>
    </message>
    <message>
        <source>Show lock popup menu</source>
        <translation>Mostrar menú de bloqueo</translation>
    </message>
    <message>
        <source>Enable to use the gizmo to crop the selected image. Hold %0 to lock the current aspect ratio, or %0 + %1 to lock it to a square.</source>
        <translation>Activa para recortar la imagen seleccionada con el manipulador. Mantén %0 para bloquear la relación de aspecto actual, o %0 + %1 para fijarla a un cuadrado.</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>Mostrar en el administrador de archivos</translation>
    </message>
    <message>
        <source>Shows the currently loaded scene in the file manager.</source>
        <translation>Muestra la escena cargada en el administrador de archivos.</translation>
    </message>
</context>
<context>
    <name>AutoOptimizeRulesDialog</name>
    <message>
        <source>Rules</source>
        <translation>Reglas</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>Agregar regla</translation>
    </message>
    <message>
        <source>Delete all rules</source>
        <translation>Eliminar todas las reglas</translation>
    </message>
    <message>
        <source>&lt;p&gt;Configure rules to apply optimizations to imported images. Select a rule, its limit, and an action to take when the limit is exceeded.&lt;/p&gt;&lt;p&gt;Available actions:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Downscale&lt;/strong&gt;: When imported, an image will be scaled down to the given size. The original image will be stored in the save file. This reduces runtime resource use, but can increase loading times.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Convert&lt;/strong&gt;: If the given limit is exceeded, the image will be converted to either JPG or PNG depending on if it has an alpha channel. This saves disk space and reduces loading times if the original images are large. Combine with size limits to apply downscaling to the stored image data, reducing resource usage further. &lt;strong&gt;Does not apply to linked images.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Ask&lt;/strong&gt;: Display a prompt that asks to convert the imported image if it exceeds the given limit.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Available rules:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Width/Height/Area&lt;/strong&gt;:If the imported image exceeds the given limit, it will be downscaled to that limit, preserving its aspect ratio. If the action following the rule is set to Downscale, the original image, in its original size, will be stored in the save file.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;File size&lt;/strong&gt;: Converts the image to JPG or PNG if it exceeds the given file size limit.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Format&lt;/strong&gt;: A comma-separated list of format extensions that should always be converted to JPG or PNG on import. Use &apos;*&apos; to convert all formats.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Configura reglas para optimizar las imágenes importadas. Selecciona una regla, su límite y la acción que se realizará cuando se supere el límite.&lt;/p&gt;&lt;p&gt;Acciones disponibles:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Reducir&lt;/strong&gt;: al importarla, la imagen se reduce al tamaño indicado. La imagen original se guarda en el archivo de guardado. Esto reduce el uso de recursos, pero puede aumentar los tiempos de carga.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Convertir&lt;/strong&gt;: si se supera el límite indicado, la imagen se convierte a JPG o PNG según tenga o no canal alfa. Esto ahorra espacio en disco y reduce los tiempos de carga si las imágenes originales son grandes. Combínalo con límites de tamaño para reducir también los datos de imagen guardados y usar aún menos recursos. &lt;strong&gt;No se aplica a imágenes vinculadas.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Preguntar&lt;/strong&gt;: muestra un aviso que pregunta si se convierte la imagen importada cuando supera el límite indicado.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Reglas disponibles:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Ancho/Altura/Área&lt;/strong&gt;: si la imagen importada supera el límite indicado, se reduce a ese límite conservando su relación de aspecto. Si la acción que sigue a la regla es Reducir, la imagen original, en su tamaño original, se guarda en el archivo de guardado.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Tamaño de archivo&lt;/strong&gt;: convierte la imagen a JPG o PNG si supera el límite de tamaño de archivo indicado.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Formato&lt;/strong&gt;: lista de extensiones de formato separadas por comas que siempre se convertirán a JPG o PNG al importarlas. Usa &apos;*&apos; para convertir todos los formatos.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>If</source>
        <translation>Si</translation>
    </message>
    <message>
        <source>then</source>
        <translation>entonces</translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation>Eliminar regla</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected rule?</source>
        <translation>¿Seguro que quieres eliminar la regla seleccionada?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all rules?</source>
        <translation>¿Seguro que quieres eliminar todas las reglas?</translation>
    </message>
    <message>
        <source>This will overwrite any previously configured custom auto optimize rules.&lt;br&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>Esto sobrescribirá las reglas personalizadas de optimización automática configuradas anteriormente.&lt;br&gt;&lt;br&gt;¿Quieres continuar?</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>Aplicar elección a esta cola</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>Recordar elección para futuros archivos</translation>
    </message>
    <message>
        <source>%0 exceeds the set auto optimize limits, optimize to apply the following changes:</source>
        <translation>%0 supera los límites de optimización automática; optimiza para aplicar los siguientes cambios:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Formato:</translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation>Dimensiones:</translation>
    </message>
    <message>
        <source>By converting, the original image data is not saved in the save file.</source>
        <translation>Al convertir, los datos originales de la imagen no se guardan en el archivo de guardado.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Delete rule warning</source>
        <translation>Aviso de eliminación de regla</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Delete rules warning</source>
        <translation>Aviso de eliminación de reglas</translation>
    </message>
    <message>
        <source>Overwrite auto optimize rules</source>
        <translation>Sobrescribir reglas de optimización automática</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Sobrescribir</translation>
    </message>
    <message>
        <source>Image exceeds auto optimize limit</source>
        <translation>La imagen supera el límite de optimización automática</translation>
    </message>
    <message>
        <source>Optimize image</source>
        <translation>Optimizar imagen</translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation>Conservar original</translation>
    </message>
</context>
<context>
    <name>AutoSaveRecoveryDialog</name>
    <message>
        <source>Unknown (Locked) %0 (%1)</source>
        <translation>Desconocido (bloqueado) %0 (%1)</translation>
    </message>
    <message>
        <source>This autosave is not available to read/write:</source>
        <translation>Este autoguardado no está disponible para lectura/escritura:</translation>
    </message>
    <message>
        <source>Unknown (Corrupt) %0 (%1)</source>
        <translation>Desconocido (dañado) %0 (%1)</translation>
    </message>
    <message>
        <source>This autosave contains errors:</source>
        <translation>Este autoguardado contiene errores:</translation>
    </message>
    <message>
        <source>This autosave is older than the existing save file.</source>
        <translation>Este autoguardado es más antiguo que el archivo guardado existente.</translation>
    </message>
    <message>
        <source>Unsaved %0 (%1)</source>
        <translation>Sin guardar %0 (%1)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>The following files can be recovered from the autosave folder. Restore or discard them.</source>
        <translation>Los siguientes archivos se pueden recuperar de la carpeta de autoguardados. Restáuralos o descártalos.</translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation>Descartar todo</translation>
    </message>
    <message>
        <source>The following file can be recovered from the autosave folder. Restore or discard it.</source>
        <translation>El siguiente archivo se puede recuperar de la carpeta de autoguardados. Restáuralo o descártalo.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Are you sure you want to discard autosaves left over from previous sessions? You can not undo this action.</source>
        <translation>¿Seguro que quieres descartar los autoguardados de sesiones anteriores? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>Are you sure you want to restore this autosave that is older than the existing save file?</source>
        <translation>¿Seguro que quieres restaurar este autoguardado, que es más antiguo que el archivo guardado existente?</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificado</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Autosave recovery</source>
        <translation>Recuperación de autoguardados</translation>
    </message>
    <message>
        <source>Ask later</source>
        <translation>Preguntar más tarde</translation>
    </message>
    <message>
        <source>Discard autosave warning</source>
        <translation>Aviso al descartar autoguardados</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Restore warning</source>
        <translation>Aviso de restauración</translation>
    </message>
    <message>
        <source>%0 (damaged pictures)</source>
        <translation>%0 (imágenes dañadas)</translation>
    </message>
    <message>
        <source>This autosave holds %0 damaged pictures of %1. A restore keeps the rest of the board and shows these as missing pictures:</source>
        <translation>Este autoguardado contiene %0 imágenes dañadas de %1. Al restaurarlo se conserva el resto del tablero y estas se muestran como imágenes faltantes:</translation>
    </message>
    <message>
        <source>%0 pictures of this autosave were stored without a checksum and cannot be checked:</source>
        <translation>%0 imágenes de este autoguardado se guardaron sin suma de verificación y no se pueden comprobar:</translation>
    </message>
    <message>
        <source>%0 (Checking...)</source>
        <translation>%0 (Comprobando...)</translation>
    </message>
    <message>
        <source>%0 (Checking... %1%)</source>
        <translation>%0 (Comprobando... %1 %)</translation>
    </message>
</context>
<context>
    <name>AutoUpdater</name>
    <message>
        <source>No address is configured for update checks.</source>
        <translation>No hay ninguna dirección configurada para buscar actualizaciones.</translation>
    </message>
    <message>
        <source>Refused to fetch update data from %0: only https addresses are used for updates.</source>
        <translation>Se rechazó obtener datos de actualización de %0: solo se usan direcciones https para las actualizaciones.</translation>
    </message>
    <message>
        <source>Brimlow updater</source>
        <translation>Actualizador de Brimlow</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>The update server did not answer within %0 seconds.</source>
        <translation>El servidor de actualizaciones no respondió en %0 segundos.</translation>
    </message>
    <message>
        <source>Latest version reported from the server: %0</source>
        <translation>Última versión informada por el servidor: %0</translation>
    </message>
    <message>
        <source>Incomplete update data received from the server.</source>
        <translation>Se recibieron datos de actualización incompletos del servidor.</translation>
    </message>
    <message>
        <source>A new version is available: %0</source>
        <translation>Hay una nueva versión disponible: %0</translation>
    </message>
    <message>
        <source>Failed to load changelog. It can be found &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Reason: %1</source>
        <translation>No se pudo cargar el registro de cambios. Puedes encontrarlo &lt;a href=&quot;%0&quot;&gt;aquí&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Motivo: %1</translation>
    </message>
    <message>
        <source>No changes found, you can find the full changelog &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.</source>
        <translation>No se encontraron cambios; puedes encontrar el registro de cambios completo &lt;a href=&quot;%0&quot;&gt;aquí&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Fetching update information</source>
        <translation>Obteniendo información de actualización</translation>
    </message>
    <message>
        <source>Loading changelog...</source>
        <translation>Cargando registro de cambios...</translation>
    </message>
    <message>
        <source>Downloading new files</source>
        <translation>Descargando archivos nuevos</translation>
    </message>
    <message>
        <source>Check &lt;a href=&quot;details&quot;&gt;details&lt;/a&gt; or try &lt;a href=&quot;download&quot;&gt;downloading&lt;/a&gt; Brimlow again.</source>
        <translation>Revisa los &lt;a href=&quot;details&quot;&gt;detalles&lt;/a&gt; o intenta &lt;a href=&quot;download&quot;&gt;descargar&lt;/a&gt; Brimlow de nuevo.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Registro de cambios</translation>
    </message>
    <message>
        <source>Refused to download update files from &quot;%0&quot;: only https addresses are used for updates.</source>
        <translation>Se rechazó descargar los archivos de actualización desde &quot;%0&quot;: solo se usan direcciones https para las actualizaciones.</translation>
    </message>
    <message>
        <source>The file is larger than %0.</source>
        <translation>El archivo es mayor que %0.</translation>
    </message>
    <message>
        <source>Nothing to download.</source>
        <translation>No hay nada que descargar.</translation>
    </message>
    <message>
        <source>%0 ended with exit code %1 instead of %2.</source>
        <translation>%0 terminó con el código de salida %1 en lugar de %2.</translation>
    </message>
    <message>
        <source>Updating files</source>
        <translation>Actualizando archivos</translation>
    </message>
    <message>
        <source>Finished updating</source>
        <translation>Actualización finalizada</translation>
    </message>
    <message>
        <source>Restart Brimlow</source>
        <translation>Reiniciar Brimlow</translation>
    </message>
    <message>
        <source>Closing processes</source>
        <translation>Cerrando procesos</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Files in use</source>
        <translation>Archivos en uso</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>The following processes need to be closed before continuing.&lt;br&gt;&lt;br&gt;Either close them manually and press Retry or press Continue to close them automatically.</source>
        <translation>Los siguientes procesos deben cerrarse antes de continuar.&lt;br&gt;&lt;br&gt;Ciérralos manualmente y presiona Reintentar, o presiona Continuar para cerrarlos automáticamente.</translation>
    </message>
    <message>
        <source>The former %0 is kept at %1.</source>
        <translation>El archivo anterior %0 se conserva en %1.</translation>
    </message>
    <message>
        <source>Updates of this installation come from the system&apos;s package manager.</source>
        <translation>Las actualizaciones de esta instalación provienen del gestor de paquetes del sistema.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>Update warning</source>
        <translation>Advertencia de actualización</translation>
    </message>
    <message>
        <source>Multiple instances of Brimlow are running. Please close them before updating.</source>
        <translation>Hay varias instancias de Brimlow en ejecución. Ciérralas antes de actualizar.</translation>
    </message>
    <message>
        <source>Failed to start update process.</source>
        <translation>No se pudo iniciar el proceso de actualización.</translation>
    </message>
    <message>
        <source>Failed to load changelog.&lt;br&gt;&lt;br&gt;Reason: %0</source>
        <translation>No se pudo cargar el registro de cambios.&lt;br&gt;&lt;br&gt;Motivo: %0</translation>
    </message>
    <message>
        <source>No changes found.</source>
        <translation>No se encontraron cambios.</translation>
    </message>
    <message>
        <source>The server&apos;s reply is larger than %0.</source>
        <translation>La respuesta del servidor supera %0.</translation>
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
        <translation>Paleta de comandos</translation>
    </message>
</context>
<context>
    <name>CommentDialog</name>
    <message>
        <source>Comment</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Comment %0</source>
        <translation>Comentario %0</translation>
    </message>
    <message>
        <source>Comment warning</source>
        <translation>Aviso de comentario</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Are you sure you want to discard all changes?</source>
        <translation>¿Seguro que quieres descartar todos los cambios?</translation>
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
    <name>CoordinatePickerDialog</name>
    <message>
        <source>Copied to clipboard!</source>
        <translation>¡Copiado al portapapeles!</translation>
    </message>
    <message>
        <source>Marked area</source>
        <translation>Área marcada</translation>
    </message>
    <message>
        <source>Copy name</source>
        <translation>Copiar nombre</translation>
    </message>
    <message>
        <source>Copy source</source>
        <translation>Copiar origen</translation>
    </message>
    <message>
        <source>Copy origin</source>
        <translation>Copiar procedencia</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocido</translation>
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
        <translation>Guardando copia</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Copiando</translation>
    </message>
    <message>
        <source>The clipboard holds nothing that can be pasted.</source>
        <translation>El portapapeles no contiene nada que se pueda pegar.</translation>
    </message>
    <message>
        <source>Nothing could be read from the clipboard:
the program holding its contents handed over no data.
Try pasting again.</source>
        <translation>No se pudo leer nada del portapapeles:
el programa que tiene su contenido no entregó ningún dato.
Intenta pegar de nuevo.</translation>
    </message>
    <message>
        <source>The list of files on the clipboard is too long to arrive:
the program holding it did not hand it over within the %1 seconds a transfer is given.
Copy fewer files at a time; at most %2 can be pasted at once.</source>
        <translation>La lista de archivos del portapapeles es demasiado larga para llegar:
el programa que la tiene no la entregó dentro de los %1 segundos que se dan a una transferencia.
Copia menos archivos a la vez; se pueden pegar como máximo %2 de una vez.</translation>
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
        <translation>La descarga supera los %0 bytes.</translation>
    </message>
</context>
<context>
    <name>Draw</name>
    <message>
        <source>Drawing</source>
        <translation>Dibujo</translation>
    </message>
</context>
<context>
    <name>DrawToolbar</name>
    <message>
        <source>Hold %0 to aspect lock.</source>
        <translation>Mantén %0 para bloquear la relación de aspecto.</translation>
    </message>
    <message>
        <source>Pen width</source>
        <translation>Grosor del trazo</translation>
    </message>
    <message>
        <source>Pen style</source>
        <translation>Estilo de trazo</translation>
    </message>
    <message>
        <source>Drawing parented to %0.</source>
        <translation>Dibujo anidado en %0.</translation>
    </message>
    <message>
        <source>Hold %0 to draw horizontal or vertical lines.</source>
        <translation>Mantén %0 para dibujar líneas horizontales o verticales.</translation>
    </message>
    <message>
        <source>Finish the line by pressing either %0, %1, or double click, or click the starting point to close the loop.&lt;br&gt;&lt;br&gt;Hold %2 to draw horizontal or vertical lines.</source>
        <translation>Termina la línea presionando %0, %1 o con doble clic, o haz clic en el punto inicial para cerrar el trazo.&lt;br&gt;&lt;br&gt;Mantén %2 para dibujar líneas horizontales o verticales.</translation>
    </message>
    <message>
        <source>Hold %0 when another tool is selected to temporarily switch to the eraser.</source>
        <translation>Mantén %0 con otra herramienta seleccionada para cambiar temporalmente al borrador.</translation>
    </message>
    <message>
        <source>Select pen color</source>
        <translation>Seleccionar color de la pluma</translation>
    </message>
</context>
<context>
    <name>EmptySceneWidget</name>
    <message>
        <source>Drag and drop images here</source>
        <translation>Arrastra y suelta imágenes aquí</translation>
    </message>
    <message>
        <source>or</source>
        <translation>o</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Copy error to clipboard</source>
        <translation>Copiar error al portapapeles</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>¡Copiado al portapapeles!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>Source not found.</source>
        <translation>No se encontró el origen.</translation>
    </message>
    <message>
        <source>Access denied: %0</source>
        <translation>Acceso denegado: %0</translation>
    </message>
    <message>
        <source>Failed to install file associations for .brw files.</source>
        <translation>No se pudieron instalar las asociaciones de archivos .brw.</translation>
    </message>
    <message>
        <source>Failed to uninstall file associations for .brw files. Running Brimlow as admin might solve this problem.</source>
        <translation>No se pudieron desinstalar las asociaciones de archivos .brw. Ejecutar Brimlow como administrador podría resolver este problema.</translation>
    </message>
    <message>
        <source>Could not open scene location.</source>
        <translation>No se pudo abrir la ubicación de la escena.</translation>
    </message>
    <message>
        <source>Failed flushing changes to disk.</source>
        <translation>No se pudieron escribir los cambios en el disco.</translation>
    </message>
    <message>
        <source>Failed executing command line: %0</source>
        <translation>No se pudo ejecutar la línea de comandos: %0</translation>
    </message>
    <message>
        <source>Failed to restart Brimlow, please restart manually.</source>
        <translation>No se pudo reiniciar Brimlow; reinícialo manualmente.</translation>
    </message>
    <message>
        <source>Failed to install thumbnail provider. A reinstall might solve this problem.</source>
        <translation>No se pudo instalar el proveedor de miniaturas. Reinstalar podría resolver este problema.</translation>
    </message>
    <message>
        <source>Missing thumbnail handler: %0</source>
        <translation>Falta el controlador de miniaturas: %0</translation>
    </message>
    <message>
        <source>Regsvr returned exit code %0.</source>
        <translation>Regsvr devolvió el código de salida %0.</translation>
    </message>
    <message>
        <source>Failed to uninstall thumbnail provider. A reinstall might solve this problem.</source>
        <translation>No se pudo desinstalar el proveedor de miniaturas. Reinstalar podría resolver este problema.</translation>
    </message>
    <message>
        <source>Invalid resource.</source>
        <translation>Recurso no válido.</translation>
    </message>
    <message>
        <source>Failed adding note.</source>
        <translation>No se pudo agregar la nota.</translation>
    </message>
    <message>
        <source>Not enough images for slideshow.</source>
        <translation>No hay suficientes imágenes para la presentación.</translation>
    </message>
    <message>
        <source>Could not open link.</source>
        <translation>No se pudo abrir el vínculo.</translation>
    </message>
    <message>
        <source>Could not open some sources.</source>
        <translation>No se pudieron abrir algunos orígenes.</translation>
    </message>
    <message>
        <source>Failed adding group.</source>
        <translation>No se pudo agregar el grupo.</translation>
    </message>
    <message>
        <source>Failed adding drawing.</source>
        <translation>No se pudo agregar el dibujo.</translation>
    </message>
    <message>
        <source>Failed loading image from file.</source>
        <translation>No se pudo cargar la imagen desde el archivo.</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>El archivo no existe.</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image data.</source>
        <translation>No se pudo cargar la imagen desde los datos: datos de imagen vacíos.</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image loaded.</source>
        <translation>No se pudo cargar la imagen desde los datos: se cargó una imagen vacía.</translation>
    </message>
    <message>
        <source>Failed loading image from %0.</source>
        <translation>No se pudo cargar la imagen desde %0.</translation>
    </message>
    <message>
        <source>Unrecognized image format. (%0)</source>
        <translation>Formato de imagen no reconocido. (%0)</translation>
    </message>
    <message>
        <source>Failed writing %0 to disk.</source>
        <translation>No se pudo escribir %0 en el disco.</translation>
    </message>
    <message>
        <source>Failed writing image data to format %0.</source>
        <translation>No se pudieron escribir los datos de imagen en formato %0.</translation>
    </message>
    <message>
        <source>No images found in folder.</source>
        <translation>No se encontraron imágenes en la carpeta.</translation>
    </message>
    <message>
        <source>Failed opening image.</source>
        <translation>No se pudo abrir la imagen.</translation>
    </message>
    <message>
        <source>Failed opening images.</source>
        <translation>No se pudieron abrir las imágenes.</translation>
    </message>
    <message>
        <source>Performance mode &apos;Cache on disk&apos; failed to create a folder to store temporary image data. Falling back to the &apos;In memory&apos; performance mode.</source>
        <translation>El modo de rendimiento &apos;Caché en disco&apos; no pudo crear una carpeta para los datos de imagen temporales. Se usará el modo de rendimiento &apos;En memoria&apos;.</translation>
    </message>
    <message>
        <source>Tried to cache invalid image.</source>
        <translation>Se intentó almacenar en caché una imagen no válida.</translation>
    </message>
    <message>
        <source>Tried to cache invalid movie.</source>
        <translation>Se intentó almacenar en caché una animación no válida.</translation>
    </message>
    <message>
        <source>File is not a movie.</source>
        <translation>El archivo no es una animación.</translation>
    </message>
    <message>
        <source>Movie has too few frames.</source>
        <translation>La animación tiene muy pocos fotogramas.</translation>
    </message>
    <message>
        <source>Failed to discard stale autosaves.</source>
        <translation>No se pudieron descartar los autoguardados obsoletos.</translation>
    </message>
    <message>
        <source>Could not recover any images.</source>
        <translation>No se pudo recuperar ninguna imagen.</translation>
    </message>
    <message>
        <source>Encountered error while trying to force open scene.</source>
        <translation>Se produjo un error al forzar la apertura de la escena.</translation>
    </message>
    <message>
        <source>Some images could not be recovered.</source>
        <translation>Algunas imágenes no se pudieron recuperar.</translation>
    </message>
    <message>
        <source>Recovered %0 images.</source>
        <translation>Se recuperaron %0 imágenes.</translation>
    </message>
    <message>
        <source>Corrupt image data sections encountered in %0.</source>
        <translation>Se encontraron secciones de datos de imagen dañadas en %0.</translation>
    </message>
    <message>
        <source>Failed to clean up file.</source>
        <translation>No se pudo limpiar el archivo.</translation>
    </message>
    <message>
        <source>Failed to load image metadata, the save file might be corrupt.</source>
        <translation>No se pudieron cargar los metadatos de las imágenes; el archivo de guardado podría estar dañado.</translation>
    </message>
    <message>
        <source>Open failed.</source>
        <translation>Error al abrir.</translation>
    </message>
    <message>
        <source>Failed opening %0.</source>
        <translation>No se pudo abrir %0.</translation>
    </message>
    <message>
        <source>Failed to verify the integrity of the file to open.</source>
        <translation>No se pudo verificar la integridad del archivo que se va a abrir.</translation>
    </message>
    <message>
        <source>Failed to load image metadata.</source>
        <translation>No se pudieron cargar los metadatos de las imágenes.</translation>
    </message>
    <message>
        <source>Failed to migrate file to latest save file format.</source>
        <translation>No se pudo migrar el archivo al formato de guardado más reciente.</translation>
    </message>
    <message>
        <source>Could not open save file.</source>
        <translation>No se pudo abrir el archivo de guardado.</translation>
    </message>
    <message>
        <source>Failed to load previous scene state.</source>
        <translation>No se pudo cargar el estado anterior de la escena.</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0), you are currently using Brimlow %1. Please update to be able to open it.</source>
        <translation>Este archivo de Brimlow es de una versión más reciente de Brimlow (%0) y estás usando Brimlow %1. Actualiza para poder abrirlo.</translation>
    </message>
    <message>
        <source>The save file was saved with a newer version of Brimlow, please update to be able to open it.</source>
        <translation>El archivo se guardó con una versión más reciente de Brimlow; actualiza para poder abrirlo.</translation>
    </message>
    <message>
        <source>Unrecognized Brimlow save file.</source>
        <translation>Archivo de guardado de Brimlow no reconocido.</translation>
    </message>
    <message>
        <source>Failed to update saved status of the temporary save file. All changes were saved successfully but upcoming changes might encounter issues unless this is resolved.</source>
        <translation>No se pudo actualizar el estado de guardado del archivo de guardado temporal. Todos los cambios se guardaron correctamente, pero los próximos cambios podrían tener problemas hasta que esto se resuelva.</translation>
    </message>
    <message>
        <source>The Brimlow file you are trying to open is corrupt and can not be opened.</source>
        <translation>El archivo de Brimlow que intentas abrir está dañado y no se puede abrir.</translation>
    </message>
    <message>
        <source>Corrupt metadata encountered in %0.</source>
        <translation>Se encontraron metadatos dañados en %0.</translation>
    </message>
    <message>
        <source>Failed to recover data from %0.</source>
        <translation>No se pudieron recuperar los datos de %0.</translation>
    </message>
    <message>
        <source>Recover failed.</source>
        <translation>Error en la recuperación.</translation>
    </message>
    <message>
        <source>Failed to clean up file before saving.</source>
        <translation>No se pudo limpiar el archivo antes de guardar.</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location. No existing file has been modified.</source>
        <translation>No se pudo escribir el archivo de guardado. Intenta guardar en otra ubicación. No se modificó ningún archivo existente.</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location.</source>
        <translation>No se pudo escribir el archivo de guardado. Intenta guardar en otra ubicación.</translation>
    </message>
    <message>
        <source>Save failed.</source>
        <translation>Error al guardar.</translation>
    </message>
    <message>
        <source>Failed writing file header.</source>
        <translation>No se pudo escribir el encabezado del archivo.</translation>
    </message>
    <message>
        <source>Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>Se necesitan al menos %0 en el disco &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Not enough space to save.</source>
        <translation>No hay espacio suficiente para guardar.</translation>
    </message>
    <message>
        <source>Could not open file for save.</source>
        <translation>No se pudo abrir el archivo para guardar.</translation>
    </message>
    <message>
        <source>Failed writing thumbnail.</source>
        <translation>No se pudo escribir la miniatura.</translation>
    </message>
    <message>
        <source>Failed to clean up after restoring previous autosave. You may be asked to restore this file again next time you start Brimlow until this issue is resolved.</source>
        <translation>No se pudo limpiar después de restaurar el autoguardado anterior. Es posible que se te pida restaurar este archivo de nuevo la próxima vez que inicies Brimlow hasta que se resuelva este problema.</translation>
    </message>
    <message>
        <source>The last change failed to save to temporary storage and will not be included in this save operation until that issue is resolved.</source>
        <translation>El último cambio no se pudo guardar en el almacenamiento temporal y no se incluirá en este guardado hasta que se resuelva ese problema.</translation>
    </message>
    <message>
        <source>Failed saving last change to memory, the following issue must be resolved before continuing.</source>
        <translation>No se pudo guardar el último cambio en memoria; se debe resolver el siguiente problema antes de continuar.</translation>
    </message>
    <message>
        <source>Database is locked, wait until it is unlocked and try again. Please report this issue to the Brimlow developers.</source>
        <translation>La base de datos está bloqueada; espera a que se desbloquee e inténtalo de nuevo. Informa de este problema a los desarrolladores de Brimlow.</translation>
    </message>
    <message>
        <source>Couldn&apos;t find anything to recover.</source>
        <translation>No se encontró nada que recuperar.</translation>
    </message>
    <message>
        <source>Failed to open recovery file.</source>
        <translation>No se pudo abrir el archivo de recuperación.</translation>
    </message>
    <message>
        <source>Failed to operate on the temporary save file.</source>
        <translation>No se pudo operar con el archivo de guardado temporal.</translation>
    </message>
    <message>
        <source>Failed to access the temporary save file, please resolve the following problems to be able to continue.</source>
        <translation>No se pudo acceder al archivo de guardado temporal; resuelve los siguientes problemas para poder continuar.</translation>
    </message>
    <message>
        <source>Encountered an invalid file version: Version loaded: %0 from %1.</source>
        <translation>Se encontró una versión de archivo no válida: versión cargada %0 desde %1.</translation>
    </message>
    <message>
        <source>Failed copying some items.</source>
        <translation>No se pudieron copiar algunos elementos.</translation>
    </message>
    <message>
        <source>Failed to export some images.</source>
        <translation>No se pudieron exportar algunas imágenes.</translation>
    </message>
    <message>
        <source>Failed to export images.</source>
        <translation>No se pudieron exportar las imágenes.</translation>
    </message>
    <message>
        <source>Failed to export scene.</source>
        <translation>No se pudo exportar la escena.</translation>
    </message>
    <message>
        <source>Failed duplicating some items.</source>
        <translation>No se pudieron duplicar algunos elementos.</translation>
    </message>
    <message>
        <source>Image modify operation encountered errors.</source>
        <translation>La modificación de imágenes encontró errores.</translation>
    </message>
    <message>
        <source>Relinking failed.</source>
        <translation>Error al revincular.</translation>
    </message>
    <message>
        <source>Received paste data was invalid.</source>
        <translation>Los datos pegados recibidos no son válidos.</translation>
    </message>
    <message>
        <source>Encountered errors while pasting.</source>
        <translation>Se produjeron errores al pegar.</translation>
    </message>
    <message>
        <source>Encountered errors while sending paste data.</source>
        <translation>Se produjeron errores al enviar los datos para pegar.</translation>
    </message>
    <message>
        <source>Can&apos;t paste between Brimlow instances of different versions.</source>
        <translation>No se puede pegar entre instancias de Brimlow de versiones distintas.</translation>
    </message>
    <message>
        <source>Unable to setup directory structure for update copy.</source>
        <translation>No se pudo preparar la estructura de carpetas para la copia de actualización.</translation>
    </message>
    <message>
        <source>Unable to copy file to update space: %0 -&gt; %1</source>
        <translation>No se pudo copiar el archivo al espacio de actualización: %0 -&gt; %1</translation>
    </message>
    <message>
        <source>Failed to copy update files.</source>
        <translation>No se pudieron copiar los archivos de actualización.</translation>
    </message>
    <message>
        <source>Could not create temporary update directory.</source>
        <translation>No se pudo crear la carpeta temporal de actualización.</translation>
    </message>
    <message>
        <source>Unable to restore file: %0 -&gt; %1</source>
        <translation>No se pudo restaurar el archivo: %0 -&gt; %1</translation>
    </message>
    <message>
        <source>Update failed, Brimlow might need to be reinstalled. Please report the following error to the developers:</source>
        <translation>Error en la actualización; puede que sea necesario reinstalar Brimlow. Informa del siguiente error a los desarrolladores:</translation>
    </message>
    <message>
        <source>Failed to download files.</source>
        <translation>No se pudieron descargar los archivos.</translation>
    </message>
    <message>
        <source>Download of file %0 failed: %1</source>
        <translation>Error al descargar el archivo %0: %1</translation>
    </message>
    <message>
        <source>Failed to create path for downloaded file %0.</source>
        <translation>No se pudo crear la ruta del archivo descargado %0.</translation>
    </message>
    <message>
        <source>The server provided invalid file paths.</source>
        <translation>El servidor proporcionó rutas de archivo no válidas.</translation>
    </message>
    <message>
        <source>No files to download, all files are up to date.</source>
        <translation>No hay archivos para descargar; todos están actualizados.</translation>
    </message>
    <message>
        <source>There is not enough space on the disk for the temporary update files. Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>No hay espacio suficiente en el disco para los archivos de actualización temporales. Se necesitan al menos %0 en el disco &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Failed closing processes. If the update fails try restarting the computer.</source>
        <translation>No se pudieron cerrar los procesos. Si la actualización falla, intenta reiniciar la computadora.</translation>
    </message>
    <message>
        <source>Failed to create space for update files.</source>
        <translation>No se pudo crear espacio para los archivos de actualización.</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Actualización cancelada.</translation>
    </message>
    <message>
        <source>Failed to copy %0 to %1.</source>
        <translation>No se pudo copiar %0 a %1.</translation>
    </message>
    <message>
        <source>Failed installing dependencies.</source>
        <translation>No se pudieron instalar las dependencias.</translation>
    </message>
    <message>
        <source>Failed to run dot_clean to merge extended file attributes.</source>
        <translation>No se pudo ejecutar dot_clean para combinar los atributos extendidos de archivo.</translation>
    </message>
    <message>
        <source>Failed to fetch version data.</source>
        <translation>No se pudieron obtener los datos de versión.</translation>
    </message>
    <message>
        <source>Failed to move %0 to %1.</source>
        <translation>No se pudo mover %0 a %1.</translation>
    </message>
    <message>
        <source>Failed to set file permissions for %0.</source>
        <translation>No se pudieron establecer los permisos del archivo %0.</translation>
    </message>
    <message>
        <source>Update failed. Check details or try downloading Brimlow again.</source>
        <translation>Error en la actualización. Revisa los detalles o intenta descargar Brimlow de nuevo.</translation>
    </message>
    <message>
        <source>Sufficient permissions were not granted for file %0. Tried pkexec, gksudo, sudo -A... please install/configure one of them or manually download and install an updated package.</source>
        <translation>No se concedieron permisos suficientes para el archivo %0. Se intentó con pkexec, gksudo, sudo -A... instala o configura uno de ellos, o descarga e instala manualmente un paquete actualizado.</translation>
    </message>
    <message>
        <source>Failed to create symbolic link for file %0.</source>
        <translation>No se pudo crear el vínculo simbólico del archivo %0.</translation>
    </message>
    <message>
        <source>Failed to create temporary directory structure for %0.</source>
        <translation>No se pudo crear la estructura de carpetas temporal para %0.</translation>
    </message>
    <message>
        <source>Failed to write downloaded files.</source>
        <translation>No se pudieron escribir los archivos descargados.</translation>
    </message>
    <message>
        <source>Your version of Brimlow is up to date.</source>
        <translation>Tu versión de Brimlow está actualizada.</translation>
    </message>
    <message>
        <source>Checksum of file %0 was %1, server said %2.</source>
        <translation>La suma de comprobación del archivo %0 era %1; el servidor indicó %2.</translation>
    </message>
    <message>
        <source>Verification of downloaded files failed.</source>
        <translation>Error al verificar los archivos descargados.</translation>
    </message>
    <message>
        <source>The image is too large to load: %0 x %1 pixels.</source>
        <translation>La imagen es demasiado grande para cargarla: %0 x %1 píxeles.</translation>
    </message>
    <message>
        <source>Other images are being loaded: no room is left for this one now (%0 x %1 pixels). Try again once they are shown.</source>
        <translation>Se están cargando otras imágenes: ahora no queda espacio para esta (%0 x %1 píxeles). Vuelva a intentarlo cuando se muestren.</translation>
    </message>
    <message>
        <source>Failed to save the log to %0: %1</source>
        <translation>No se pudo guardar el registro en %0: %1</translation>
    </message>
    <message>
        <source>Not enough memory for an image of %0 x %1 pixels.</source>
        <translation>No hay memoria suficiente para una imagen de %0 x %1 píxeles.</translation>
    </message>
    <message>
        <source>%0 files hold at most %1 pixels a side.</source>
        <translation>Los archivos %0 admiten como máximo %1 píxeles por lado.</translation>
    </message>
    <message>
        <source>An image of %0 x %1 pixels is past the image library&apos;s limits for %2 files.</source>
        <translation>Una imagen de %0 x %1 píxeles supera los límites de la biblioteca de imágenes para archivos %2.</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Cancelado.</translation>
    </message>
    <message>
        <source>Could not find the file manager process: %0</source>
        <translation>No se encontró el proceso del administrador de archivos: %0</translation>
    </message>
    <message>
        <source>This kind of %0 image cannot be shown: %1.</source>
        <translation>Este tipo de imagen %0 no se puede mostrar: %1.</translation>
    </message>
    <message>
        <source>1-bit gray with alpha</source>
        <translation>gris de 1 bit con alfa</translation>
    </message>
    <message>
        <source>OS/2 Huffman 1D compression</source>
        <translation>compresión OS/2 Huffman 1D</translation>
    </message>
    <message>
        <source>OS/2 RLE24 compression</source>
        <translation>compresión OS/2 RLE24</translation>
    </message>
    <message>
        <source>The image file is cut short: its pixels end before the picture does.</source>
        <translation>El archivo de imagen está cortado: sus píxeles terminan antes que la imagen.</translation>
    </message>
    <message>
        <source>The image file is damaged: its header does not describe a picture that can be read.</source>
        <translation>El archivo de imagen está dañado: su encabezado no describe una imagen que se pueda leer.</translation>
    </message>
    <message>
        <source>Unrecognized image format. This kind of file cannot be opened as an image.</source>
        <translation>Formato de imagen no reconocido. Este tipo de archivo no se puede abrir como imagen.</translation>
    </message>
    <message>
        <source>Nothing is saved in place of %0: it is not a file but a folder, pipe, socket or device, and it is left as it is.</source>
        <translation>No se guarda nada en lugar de %0: no es un archivo sino una carpeta, una tubería, un socket o un dispositivo, y se deja como está.</translation>
    </message>
    <message>
        <source>The naming template &quot;%0&quot; can not be used: it must name a file inside the chosen folder, so it may not contain &quot;/&quot; or &quot;\&quot;, nor be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>No se puede usar la plantilla de nombre &quot;%0&quot;: debe nombrar un archivo dentro de la carpeta elegida, así que no puede contener &quot;/&quot; ni &quot;\&quot;, ni ser &quot;.&quot; o &quot;..&quot;.</translation>
    </message>
    <message>
        <source>deep data</source>
        <translation>datos profundos</translation>
    </message>
    <message>
        <source>no colour channels</source>
        <translation>ningún canal de color</translation>
    </message>
    <message>
        <source>CIELab colours</source>
        <translation>colores CIELab</translation>
    </message>
    <message>
        <source>e-sYCC colours</source>
        <translation>colores e-sYCC</translation>
    </message>
    <message>
        <source>colours of an unknown kind</source>
        <translation>colores de un tipo desconocido</translation>
    </message>
    <message>
        <source>components that make no picture</source>
        <translation>componentes que no forman una imagen</translation>
    </message>
    <message>
        <source>uncompressed pictures</source>
        <translation>imágenes sin comprimir</translation>
    </message>
    <message>
        <source>floating-point pixels</source>
        <translation>píxeles de coma flotante</translation>
    </message>
    <message>
        <source>16 bits a channel</source>
        <translation>16 bits por canal</translation>
    </message>
    <message>
        <source>indexed colours</source>
        <translation>colores indexados</translation>
    </message>
    <message>
        <source>YUV pixels</source>
        <translation>píxeles YUV</translation>
    </message>
    <message>
        <source>uncompressed layers</source>
        <translation>capas sin comprimir</translation>
    </message>
    <message>
        <source>layers without transparency</source>
        <translation>capas sin transparencia</translation>
    </message>
    <message>
        <source>multichannel pictures</source>
        <translation>imágenes multicanal</translation>
    </message>
    <message>
        <source>%1 compression</source>
        <translation>compresión %1</translation>
    </message>
    <message>
        <source>pictures coded as %1</source>
        <translation>imágenes codificadas como %1</translation>
    </message>
    <message>
        <source>pixel format %1</source>
        <translation>el formato de píxel %1</translation>
    </message>
    <message>
        <source>pixels of %1 bits</source>
        <translation>píxeles de %1 bits</translation>
    </message>
    <message>
        <source>%1 bits a channel</source>
        <translation>%1 bits por canal</translation>
    </message>
    <message>
        <source>files of format version %1</source>
        <translation>archivos de la versión de formato %1</translation>
    </message>
    <message>
        <source>more than %1 channels</source>
        <translation>más de %1 canales</translation>
    </message>
</context>
<context>
    <name>FeedbackToast</name>
    <message>
        <source>Hey! How&apos;s the Beta?</source>
        <translation>¡Hola! ¿Qué tal la beta?</translation>
    </message>
    <message>
        <source>Share your thoughts in a quick feedback survey. Your input is invaluable! ✨</source>
        <translation>Comparte tu opinión en una breve encuesta. ¡Tus comentarios son muy valiosos! ✨</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>¡Entendido!</translation>
    </message>
    <message>
        <source>You can always provide feedback through the feedback button &lt;span&gt;☺&lt;/span&gt; in the title bar.</source>
        <translation>Siempre puedes dar tu opinión con el botón &lt;span&gt;☺&lt;/span&gt; de la barra de título.</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Comentarios</translation>
    </message>
    <message>
        <source>Give feedback</source>
        <translation>Dar mi opinión</translation>
    </message>
    <message>
        <source>Maybe later</source>
        <translation>Quizás más tarde</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>No volver a preguntar</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Descartar</translation>
    </message>
</context>
<context>
    <name>Frame</name>
    <message>
        <source>Restore</source>
        <translation>Restaurar</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Maximizar</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimizar</translation>
    </message>
    <message>
        <source>Maximize enabled</source>
        <translation>Maximizar activado</translation>
    </message>
    <message>
        <source>Maximize disabled</source>
        <translation>Maximizar desactivado</translation>
    </message>
    <message>
        <source>Always on top enabled</source>
        <translation>Siempre visible activado</translation>
    </message>
    <message>
        <source>Always on top disabled</source>
        <translation>Siempre visible desactivado</translation>
    </message>
    <message>
        <source>Always on bottom enabled</source>
        <translation>Siempre al fondo activado</translation>
    </message>
    <message>
        <source>Always on bottom disabled</source>
        <translation>Siempre al fondo desactivado</translation>
    </message>
    <message>
        <source>Disable always on top</source>
        <translation>Desactivar Siempre visible</translation>
    </message>
    <message>
        <source>Disable always on top of %0</source>
        <translation>Desactivar siempre encima de %0</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Siempre visible</translation>
    </message>
    <message>
        <source>Click on a window to attach Brimlow</source>
        <translation>Haz clic en una ventana para adjuntar Brimlow a ella</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Desconocida</translation>
    </message>
    <message>
        <source>Always on top of %0</source>
        <translation>Siempre encima de %0</translation>
    </message>
    <message>
        <source>Disabled always on top of %0</source>
        <translation>Ya no está siempre encima de %0</translation>
    </message>
</context>
<context>
    <name>GraphicsDrawItem</name>
    <message>
        <source>Drawing</source>
        <translation>Dibujo</translation>
    </message>
</context>
<context>
    <name>GraphicsGroupItem</name>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
</context>
<context>
    <name>GraphicsImageItem</name>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensiones</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Tamaño</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Fotogramas</translation>
    </message>
    <message>
        <source>Resource locked</source>
        <translation>Recurso bloqueado</translation>
    </message>
    <message>
        <source>Missing image</source>
        <translation>Imagen faltante</translation>
    </message>
    <message>
        <source>Double click to retry</source>
        <translation>Haz doble clic para reintentar</translation>
    </message>
    <message>
        <source>Double click to browse</source>
        <translation>Haz doble clic para examinar</translation>
    </message>
</context>
<context>
    <name>GraphicsItem</name>
    <message>
        <source>Item</source>
        <translation>Elemento</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
</context>
<context>
    <name>GraphicsTextItem</name>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
</context>
<context>
    <name>GraphicsView</name>
    <message>
        <source>Parented to %0.</source>
        <translation>Anidado en %0.</translation>
    </message>
    <message>
        <source>Item cannot be parented to its own child.</source>
        <translation>Un elemento no se puede anidar en su propio hijo.</translation>
    </message>
    <message>
        <source>Already parented to %0.</source>
        <translation>Ya está anidado en %0.</translation>
    </message>
    <message>
        <source>Note parented to %0.</source>
        <translation>Nota anidada en %0.</translation>
    </message>
    <message>
        <source>You are about to open %0 image sources. Are you sure you want to continue?</source>
        <translation>Estás a punto de abrir %0 orígenes de imágenes. ¿Seguro que quieres continuar?</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>Seleccionar archivo para vincular</translation>
    </message>
    <message>
        <source>%0 + Click to open</source>
        <translation>%0 + clic para abrir</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open location</source>
        <translation>%0 + %1 + clic para abrir la ubicación</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open scene in a new window</source>
        <translation>%0 + %1 + clic para abrir la escena en una nueva ventana</translation>
    </message>
    <message>
        <source>Open source warning</source>
        <translation>Aviso al abrir orígenes</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Group</source>
        <translation>Grupo</translation>
    </message>
    <message>
        <source>Group background color</source>
        <translation>Color de fondo del grupo</translation>
    </message>
    <message>
        <source>Lock group</source>
        <translation>Bloquear grupo</translation>
    </message>
    <message>
        <source>When a group is locked, attempting to select anything inside it will select the group instead. &lt;b&gt;Double-click&lt;/b&gt; an item in a locked group to select items inside.</source>
        <translation>Cuando un grupo está bloqueado, al intentar seleccionar algo dentro se selecciona el grupo. &lt;b&gt;Haz doble clic&lt;/b&gt; en un elemento de un grupo bloqueado para seleccionar dentro de él.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
</context>
<context>
    <name>GroupToolbar</name>
    <message>
        <source>Select background color</source>
        <translation>Seleccionar color de fondo</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Controls&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For more in depth help refer to the &lt;a href=&quot;%0/handbook/%1&quot;&gt;handbook&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;These are Brimlow&apos;s most basic controls:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Move window&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Open menu&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Select images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;left click/drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Focus images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;double left click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoom to pointer&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll wheel&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pan Scene&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll click drag&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;To see all controls and set them yourself, check&lt;br&gt;out &lt;a href=&quot;:/keybinder&quot;&gt;keyboard shortcuts&lt;/a&gt; and the &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;default shortcuts&lt;/a&gt;&lt;br&gt;web page for more details.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Support&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For troubleshooting, please consult the &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;.&lt;br&gt;For additional help, submitting bug reports,&lt;br&gt;suggestions, or anything else you might&lt;br&gt;want to tell us, visit the &lt;a href=&quot;%0/forum&quot;&gt;forums&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;About Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Controles&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;Para una ayuda más detallada, consulta el &lt;a href=&quot;%0/handbook/%1&quot;&gt;manual&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;Estos son los controles básicos de Brimlow:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Mover ventana&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;arrastrar con clic derecho&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Abrir menú&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;clic derecho&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Seleccionar imágenes&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;clic izquierdo/arrastrar&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Enfocar imágenes&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;doble clic izquierdo&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoom al puntero&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;rueda del mouse&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Desplazar escena&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;arrastrar con la rueda presionada&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;Para ver todos los controles y configurarlos tú mismo,&lt;br&gt;consulta los &lt;a href=&quot;:/keybinder&quot;&gt;atajos de teclado&lt;/a&gt; y la página web de &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;atajos predeterminados&lt;/a&gt;&lt;br&gt;para más detalles.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Soporte&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;Para solucionar problemas, consulta las &lt;a href=&quot;%0/support.php#faq&quot;&gt;preguntas frecuentes&lt;/a&gt;.&lt;br&gt;Para obtener más ayuda, informar de errores,&lt;br&gt;hacer sugerencias o contarnos cualquier&lt;br&gt;otra cosa, visita los &lt;a href=&quot;%0/forum&quot;&gt;foros&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;Acerca de Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>ImageConvertRule</name>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Área</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>Tamaño de archivo</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>in</source>
        <translation>en</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Preguntar</translation>
    </message>
</context>
<context>
    <name>ImageExportSettingsWidget</name>
    <message>
        <source>Export images</source>
        <translation>Exportar imágenes</translation>
    </message>
    <message>
        <source>Exporting with cropping is not supported when exporting to original format.</source>
        <translation>La exportación con recorte no es compatible al exportar en el formato original.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation>Numerado</translation>
    </message>
    <message>
        <source>Scene name</source>
        <translation>Nombre de la escena</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Imagen</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Escena</translation>
    </message>
</context>
<context>
    <name>ImageExporter</name>
    <message>
        <source>Rendering scene</source>
        <translation>Renderizando escena</translation>
    </message>
    <message>
        <source>Exporting scene</source>
        <translation>Exportando escena</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Escena</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Ancho</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Altura</translation>
    </message>
    <message>
        <source>Include:</source>
        <translation>Incluir:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Export warning</source>
        <translation>Aviso de exportación</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>%0 already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation>%0 ya existe.&lt;br&gt;¿Quieres reemplazarlo?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>%0&lt;br&gt;Choose a smaller size or another format.</source>
        <translation>%0&lt;br&gt;Elige un tamaño menor u otro formato.</translation>
    </message>
    <message>
        <source>Exporting images</source>
        <translation>Exportando imágenes</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>Exportar imágenes</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Opening images</source>
        <translation>Abriendo imágenes</translation>
    </message>
    <message>
        <source>Nothing was loaded: the list names %1 files or addresses.
At most %2 can be loaded at once.</source>
        <translation>No se cargó nada: la lista nombra %1 archivos o direcciones.
Como máximo se pueden cargar %2 a la vez.</translation>
    </message>
    <message>
        <source>A board opens by itself: %1 was opened, and these files given with it were not:</source>
        <translation>Un tablero se abre solo: se abrió %1, y estos archivos dados con él no se abrieron:</translation>
    </message>
</context>
<context>
    <name>ImageManagementDialog</name>
    <message>
        <source>Manage images</source>
        <translation>Administrar imágenes</translation>
    </message>
    <message>
        <source>Change image resolutions</source>
        <translation>Cambiar resolución de las imágenes</translation>
    </message>
    <message>
        <source>Downscale or disable downscaling for selected images. Downscaling is applied in runtime only, to improve performance and reduce memory usage, without altering the original image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>Reduce las imágenes seleccionadas o desactiva su reducción. La reducción solo se aplica en tiempo de ejecución, para mejorar el rendimiento y reducir el uso de memoria, sin alterar los datos originales de la imagen. Para que el cambio de resolución sea permanente y reducir el tamaño del archivo, activa la reducción junto con Optimizar imágenes.</translation>
    </message>
    <message>
        <source>Optimize images</source>
        <translation>Optimizar imágenes</translation>
    </message>
    <message>
        <source>Optimize images by changing image formats and choosing to discard cropped pixels. Optimizing alters the original image data to improve saving and loading performance, and to reduce save file size.</source>
        <translation>Optimiza las imágenes cambiando su formato y eligiendo descartar los píxeles recortados. La optimización altera los datos originales de la imagen para mejorar el guardado y la carga, y reducir el tamaño del archivo de guardado.</translation>
    </message>
    <message>
        <source>Any downscaling the image has will be made permanent. Disable downscaling first to keep the original size.</source>
        <translation>Cualquier reducción de la imagen se volverá permanente. Desactiva primero la reducción para conservar el tamaño original.</translation>
    </message>
    <message>
        <source>Change image locations</source>
        <translation>Cambiar ubicación de las imágenes</translation>
    </message>
    <message>
        <source>Change where image data is stored. Embedded images&apos; data is stored in the save file, while linked images reference separate files on disk. To change the default storage method see the setting &quot;Embed local images in save file&quot;.</source>
        <translation>Cambia dónde se almacenan los datos de imagen. Los datos de las imágenes incrustadas se guardan en el archivo de guardado, mientras que las imágenes vinculadas hacen referencia a archivos separados en el disco. Para cambiar el método de almacenamiento predeterminado, consulta la opción &quot;Incrustar imágenes locales en el archivo de guardado&quot;.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Image resolution</source>
        <translation>Resolución de imagen</translation>
    </message>
    <message>
        <source>Downscale images that exceed the set maximum dimensions or disable any existing downscaling.&lt;br&gt;&lt;br&gt;Downscaling does not alter image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>Reduce las imágenes que superen las dimensiones máximas indicadas o desactiva cualquier reducción existente.&lt;br&gt;&lt;br&gt;La reducción no altera los datos de imagen. Para que el cambio de resolución sea permanente y reducir el tamaño del archivo, activa la reducción junto con Optimizar imágenes.</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Ancho máximo</translation>
    </message>
    <message>
        <source>Images that exceed the set width will be downscaled.</source>
        <translation>Las imágenes que superen el ancho indicado se reducirán.</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Altura máxima</translation>
    </message>
    <message>
        <source>Images that exceed the set height will be downscaled.</source>
        <translation>Las imágenes que superen la altura indicada se reducirán.</translation>
    </message>
    <message>
        <source>Discard cropped data</source>
        <translation>Descartar datos recortados</translation>
    </message>
    <message>
        <source>Cropped pixels will be deleted/discarded from cropped images.</source>
        <translation>Los píxeles recortados se eliminarán de las imágenes recortadas.</translation>
    </message>
    <message>
        <source>Image data location</source>
        <translation>Ubicación de los datos de imagen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Link&lt;/b&gt; stores image data at an external location and reference them from the save file. Will export all previously embedded images and/or change location of already linked images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Embed&lt;/b&gt; stores image data directly within the save file. Will embed any previously linked images.</source>
        <translation>&lt;b&gt;Vincular&lt;/b&gt; almacena los datos de imagen en una ubicación externa y los referencia desde el archivo de guardado. Exportará todas las imágenes incrustadas y/o cambiará la ubicación de las imágenes ya vinculadas.&lt;br&gt;&lt;br&gt;&lt;b&gt;Incrustar&lt;/b&gt; almacena los datos de imagen directamente en el archivo de guardado. Incrustará todas las imágenes vinculadas.</translation>
    </message>
    <message>
        <source>Relink already linked images</source>
        <translation>Revincular imágenes ya vinculadas</translation>
    </message>
    <message>
        <source>If an image is linked, selecting this option will create a new copy at the chosen location and update the link accordingly.</source>
        <translation>Si una imagen está vinculada, esta opción crea una nueva copia en la ubicación elegida y actualiza el vínculo.</translation>
    </message>
    <message>
        <source>Link to existing sources</source>
        <translation>Vincular a orígenes existentes</translation>
    </message>
    <message>
        <source>If an embedded images&apos; source exists on a local disk, link to that instead of exporting the embedded image to the save location.</source>
        <translation>Si el origen de una imagen incrustada existe en un disco local, vincularlo en lugar de exportar la imagen incrustada a la ubicación de guardado.</translation>
    </message>
    <message>
        <source>Replace existing images</source>
        <translation>Reemplazar imágenes existentes</translation>
    </message>
    <message>
        <source>Choose whether to overwrite existing images at the destination or assign a unique name when exporting.</source>
        <translation>Elige si se reemplazan las imágenes existentes en el destino o se les asigna un nombre único al exportar.</translation>
    </message>
    <message>
        <source>Invalid export directory, please select an existing location.</source>
        <translation>Carpeta de exportación no válida; selecciona una ubicación existente.</translation>
    </message>
    <message>
        <source>Apply image modifications</source>
        <translation>Aplicar modificaciones a las imágenes</translation>
    </message>
    <message numerus="yes">
        <source>Changes will be applied on %n image(s).</source>
        <translation>
            <numerusform>Los cambios se aplicarán a %n imagen.</numerusform>
            <numerusform>Los cambios se aplicarán a %n imágenes.</numerusform>
        </translation>
    </message>
    <message>
        <source>This change can&apos;t be undone.</source>
        <translation>Este cambio no se puede deshacer.</translation>
    </message>
    <message>
        <source>This feature is in beta and may be unstable, it&apos;s recommended to back up your scene before using the feature.</source>
        <translation>Esta función está en beta y puede ser inestable; se recomienda hacer una copia de seguridad de la escena antes de usarla.</translation>
    </message>
</context>
<context>
    <name>ImageManagementHandler</name>
    <message>
        <source>Images were modified successfully!</source>
        <translation>¡Las imágenes se modificaron correctamente!</translation>
    </message>
</context>
<context>
    <name>ImageManagementPreview</name>
    <message numerus="yes">
        <source>%n image(s) will be affected</source>
        <translation>
            <numerusform>%n imagen afectada</numerusform>
            <numerusform>%n imágenes afectadas</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %0</source>
        <translation>Seleccionadas: %0</translation>
    </message>
    <message>
        <source>Images: %0</source>
        <translation>Imágenes: %0</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>No images will be affected by the selected settings.</source>
        <translation>Ninguna imagen se verá afectada por la configuración seleccionada.</translation>
    </message>
    <message>
        <source>Original image file data will be altered due to Optimize image settings.</source>
        <translation>Los datos originales de los archivos de imagen se alterarán por la configuración de Optimizar imágenes.</translation>
    </message>
    <message numerus="yes">
        <source>Used by %n item(s) in the scene.</source>
        <translation>
            <numerusform>Usada por %n elemento de la escena.</numerusform>
            <numerusform>Usada por %n elementos de la escena.</numerusform>
        </translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensiones</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Discard crop data</source>
        <translation>Descartar recorte</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Antes</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Después</translation>
    </message>
</context>
<context>
    <name>ImageModifier</name>
    <message>
        <source>Modifying images</source>
        <translation>Modificando imágenes</translation>
    </message>
</context>
<context>
    <name>KeyBinder</name>
    <message>
        <source>Remove alias</source>
        <translation>Quitar alias</translation>
    </message>
    <message>
        <source>Add alias</source>
        <translation>Agregar alias</translation>
    </message>
    <message>
        <source>System global shortcut.</source>
        <translation>Atajo global del sistema.</translation>
    </message>
    <message>
        <source>Bind error</source>
        <translation>Error de asignación</translation>
    </message>
    <message>
        <source>%0 can&apos;t be bound to left mouse button only. Doing this would impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>%0 no se puede asignar solo al botón izquierdo del mouse. Esto impediría hacer clic en elementos de la interfaz como botones o campos de texto.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Bind warning</source>
        <translation>Aviso de asignación</translation>
    </message>
    <message>
        <source>Are you sure you want to bind %0 to the left mouse button only? Doing this might impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>¿Seguro que quieres asignar %0 solo al botón izquierdo del mouse? Esto podría dificultar hacer clic en elementos de la interfaz como botones o campos de texto.</translation>
    </message>
    <message>
        <source>Bind</source>
        <translation>Asignar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind %0?</source>
        <translation>¿Seguro que quieres quitar la asignación de %0?</translation>
    </message>
    <message>
        <source>Binding is already in use by:</source>
        <translation>La combinación ya está en uso por:</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind them?</source>
        <translation>¿Seguro que quieres quitar sus asignaciones?</translation>
    </message>
    <message>
        <source>Unbind warning</source>
        <translation>Aviso al quitar asignación</translation>
    </message>
    <message>
        <source>Unbind</source>
        <translation>Quitar asignación</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the alias %0 from %1?</source>
        <translation>¿Seguro que quieres quitar el alias %0 de %1?</translation>
    </message>
    <message>
        <source>System global</source>
        <translation>Global del sistema</translation>
    </message>
    <message>
        <source>Makes the shortcut work no matter which application is currently in focus on your desktop.</source>
        <translation>Hace que el atajo funcione sin importar qué aplicación tenga el foco en el escritorio.</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vacío</translation>
    </message>
    <message>
        <source>Mouse buttons</source>
        <translation>Botones del mouse</translation>
    </message>
    <message>
        <source>Mouse buttons can be used for both continuous and trigger actions. Extra mouse buttons can also be bound.</source>
        <translation>Los botones del mouse se pueden usar tanto para acciones continuas como para acciones de activación. También se pueden asignar botones adicionales del mouse.</translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation>Teclas del teclado</translation>
    </message>
    <message>
        <source>Specifies which keyboard keys that needs to be pressed to trigger the action.&lt;br&gt;&lt;br&gt;For non-English letter keys Brimlow will try to figure out if it is a standard shortcut key or, if not, allow you to use that letter key when binding your shortcuts.</source>
        <translation>Especifica qué teclas hay que presionar para activar la acción.&lt;br&gt;&lt;br&gt;Para letras que no son del inglés, Brimlow intentará averiguar si es una tecla de atajo estándar; si no lo es, te permitirá usar esa letra al asignar tus atajos.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Add alias for %0</source>
        <translation>Agregar alias a %0</translation>
    </message>
    <message>
        <source>Rebind %0</source>
        <translation>Reasignar %0</translation>
    </message>
    <message>
        <source>Selected shortcut conflicts with a shortcut that you&apos;re currently editing. Assign a different shortcut or finish editing the previous shortcut first.</source>
        <translation>El atajo seleccionado entra en conflicto con un atajo que estás editando. Asigna otro atajo o termina primero de editar el anterior.</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Licenses</source>
        <translation>Licencias</translation>
    </message>
</context>
<context>
    <name>LicenseTabContent</name>
    <message>
        <source>Version: %0</source>
        <translation>Versión: %0</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%0&quot;&gt;Website&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%0&quot;&gt;Sitio web&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>Log</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Guardar registro</translation>
    </message>
    <message>
        <source>Select log file name</source>
        <translation>Seleccionar nombre del archivo de registro</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Archivo de registro</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Untitled</source>
        <translation>Sin título</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before exiting?</source>
        <translation>Hay cambios sin guardar en la escena actual. ¿Quieres guardarlos antes de salir?</translation>
    </message>
    <message>
        <source>Please wait, still loading...</source>
        <translation>Espera, todavía se está cargando...</translation>
    </message>
    <message>
        <source>Canvas locked</source>
        <translation>Lienzo bloqueado</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before clearing?</source>
        <translation>Hay cambios sin guardar en la escena actual. ¿Quieres guardarlos antes de borrarla?</translation>
    </message>
    <message>
        <source>Canceling</source>
        <translation>Cancelando</translation>
    </message>
    <message>
        <source>Disable this mode by giving the Brimlow window focus.</source>
        <translation>Da el foco a la ventana de Brimlow para desactivar este modo.</translation>
    </message>
    <message>
        <source>The only way to disable this mode will be through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>La única forma de desactivar este modo será con el botón de la miniatura de la barra de tareas o el atajo de teclado (%0).</translation>
    </message>
    <message>
        <source>Are you sure you want Brimlow to ignore mouse events?</source>
        <translation>¿Seguro que quieres que Brimlow ignore los eventos del mouse?</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>Transparente al mouse</translation>
    </message>
    <message>
        <source>Transparent to mouse enabled</source>
        <translation>Transparente al mouse activado</translation>
    </message>
    <message>
        <source>Transparent to mouse disabled</source>
        <translation>Transparente al mouse desactivado</translation>
    </message>
    <message>
        <source>Are you sure you want to enable Overlay mode?</source>
        <translation>¿Seguro que quieres activar el modo superpuesto?</translation>
    </message>
    <message>
        <source>To add images in Overlay Mode either drag drop onto existing images or use the open images action (%1)</source>
        <translation>Para agregar imágenes en modo superpuesto, arrástralas sobre imágenes existentes o usa la acción Abrir imágenes (%1)</translation>
    </message>
    <message>
        <source>Disable this mode through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>Desactiva este modo con el botón de la miniatura de la barra de tareas o el atajo de teclado (%0).</translation>
    </message>
    <message>
        <source>Overlay mode</source>
        <translation>Modo superpuesto</translation>
    </message>
    <message>
        <source>Overlay mode enabled</source>
        <translation>Modo superpuesto activado</translation>
    </message>
    <message>
        <source>Overlay mode disabled</source>
        <translation>Modo superpuesto desactivado</translation>
    </message>
    <message>
        <source>Help improve Brimlow with data?</source>
        <translation>¿Ayudar a mejorar Brimlow con datos?</translation>
    </message>
    <message>
        <source>Don&apos;t allow</source>
        <translation>No permitir</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Permitir</translation>
    </message>
    <message>
        <source>Help us make Brimlow better by sending anonymous data and statistics about usage. No personal data or images will be sent. You can turn this off at any time in settings.</source>
        <translation>Ayúdanos a mejorar Brimlow enviando datos y estadísticas de uso anónimos. No se envía ningún dato personal ni imagen. Puedes desactivarlo en cualquier momento en la configuración.</translation>
    </message>
    <message>
        <source> Learn more.</source>
        <translation>Más información.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Image already exists</source>
        <translation>La imagen ya existe</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>Conservar ambas</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>Aplicar elección a esta cola</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>Recordar elección para futuros archivos</translation>
    </message>
    <message>
        <source>A file named %0 already exists. Would you like to replace the existing image or keep both and rename the new image?</source>
        <translation>Ya existe un archivo llamado %0. ¿Quieres reemplazar la imagen existente o conservar ambas y cambiar el nombre de la nueva?</translation>
    </message>
    <message>
        <source>Disable transparent to mouse mode</source>
        <translation>Desactivar modo transparente al mouse</translation>
    </message>
    <message>
        <source>Enable transparent to mouse mode</source>
        <translation>Activar modo transparente al mouse</translation>
    </message>
    <message>
        <source>Disable overlay mode</source>
        <translation>Desactivar modo superpuesto</translation>
    </message>
    <message>
        <source>Enable overlay mode</source>
        <translation>Activar modo superpuesto</translation>
    </message>
    <message>
        <source>Canvas locked, unlock with %0.</source>
        <translation>Lienzo bloqueado; desbloquéalo con %0.</translation>
    </message>
    <message>
        <source>Canvas locked, unlock through the context menu.</source>
        <translation>Lienzo bloqueado; desbloquéalo desde el menú contextual.</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Administrar</translation>
    </message>
    <message>
        <source>Configure custom optimization rules.</source>
        <translation>Configurar reglas de optimización personalizadas.</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>Buscar ahora</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Desinstalar</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Instalar</translation>
    </message>
    <message>
        <source>View log</source>
        <translation>Ver registro</translation>
    </message>
    <message>
        <source>Brimlow</source>
        <translation>Brimlow</translation>
    </message>
    <message>
        <source>Tray icon mode enabled!</source>
        <translation>¡Modo de icono de bandeja activado!</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before updating?</source>
        <translation>Hay cambios sin guardar en la escena actual. ¿Quieres guardarlos antes de actualizar?</translation>
    </message>
    <message>
        <source>Window locked</source>
        <translation>Ventana bloqueada</translation>
    </message>
    <message>
        <source>Window unlocked</source>
        <translation>Ventana desbloqueada</translation>
    </message>
    <message>
        <source>Canvas unlocked</source>
        <translation>Lienzo desbloqueado</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>¡Exportación correcta!</translation>
    </message>
    <message>
        <source>Save successful!</source>
        <translation>¡Guardado correctamente!</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>Exportar selección como escena</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>Exportar escena</translation>
    </message>
    <message>
        <source>Select location for temporary directory</source>
        <translation>Seleccionar ubicación de la carpeta temporal</translation>
    </message>
    <message>
        <source>uninstall</source>
        <translation>desinstalar</translation>
    </message>
    <message>
        <source>install</source>
        <translation>instalar</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Éxito</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>instaladas</translation>
    </message>
    <message>
        <source>uninstalled</source>
        <translation>desinstaladas</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Comprobando...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>This will %0 file associations for .brw files in the file manager. Are you sure?</source>
        <translation>Esto va a %0 las asociaciones de archivos .brw en el administrador de archivos. ¿Continuar?</translation>
    </message>
    <message>
        <source>Successfully %0 file associations. You might need to restart the file manager for this to take effect.</source>
        <translation>Asociaciones de archivos: %0. Puede que tengas que reiniciar el administrador de archivos para que surta efecto.</translation>
    </message>
    <message>
        <source>This will %0 the thumbnail provider for .brw files in the file manager. Are you sure?</source>
        <translation>Esto va a %0 el proveedor de miniaturas para archivos .brw en el administrador de archivos. ¿Continuar?</translation>
    </message>
    <message>
        <source>There is no language &quot;%1&quot;: the texts are shown in English.</source>
        <translation>No existe el idioma «%1»: los textos se muestran en inglés.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read.
It was kept as %2.
The settings start from their defaults.</source>
        <translation>No se pudo leer el archivo de configuración %1.
Se conservó como %2.
La configuración empieza desde sus valores predeterminados.</translation>
    </message>
    <message>
        <source>Some values in %1 did not fit.
These settings are back at their defaults:
%2</source>
        <translation>Algunos valores de %1 no eran válidos.
Estas opciones volvieron a sus valores predeterminados:
%2</translation>
    </message>
    <message>
        <source>Nothing could be read from the drop:
the program it came from handed over no data.
Try dropping again.</source>
        <translation>No se pudo leer nada de lo que se soltó:
el programa de donde vino no entregó ningún dato.
Intenta soltarlo de nuevo.</translation>
    </message>
    <message>
        <source>The command line sets settings that Brimlow does not have.
They were not written:
%1</source>
        <translation>La línea de comandos define ajustes que Brimlow no tiene.
No se escribieron:
%1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 key bindings for an action.
Only the first %2 are used for:
%3</source>
        <translation>%1 tiene más de %2 atajos de teclado para una acción.
Solo se usan los primeros %2 para:
%3</translation>
    </message>
</context>
<context>
    <name>NormalizeSourceWidgetAction</name>
    <message>
        <source>Average</source>
        <translation>Promedio</translation>
    </message>
    <message>
        <source>From first</source>
        <translation>Desde la primera</translation>
    </message>
</context>
<context>
    <name>Note</name>
    <message>
        <source>Text color</source>
        <translation>Color del texto</translation>
    </message>
    <message>
        <source>Text highlight color</source>
        <translation>Color de resaltado</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Toggle bold text</source>
        <translation>Activar/desactivar negrita</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>Toggle italic text</source>
        <translation>Activar/desactivar cursiva</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>Toggle text underline</source>
        <translation>Activar/desactivar subrayado</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Tachado</translation>
    </message>
    <message>
        <source>Toggle text strikethrough</source>
        <translation>Activar/desactivar tachado</translation>
    </message>
    <message>
        <source>Insert link</source>
        <translation>Insertar vínculo</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>Lista con viñetas</translation>
    </message>
    <message>
        <source>Toggle bulleted list</source>
        <translation>Activar/desactivar lista con viñetas</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>Lista numerada</translation>
    </message>
    <message>
        <source>Toggle numbered list</source>
        <translation>Activar/desactivar lista numerada</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>Lista de verificación</translation>
    </message>
    <message>
        <source>Toggle checklist</source>
        <translation>Activar/desactivar lista de verificación</translation>
    </message>
    <message>
        <source>Increase indentation</source>
        <translation>Aumentar sangría</translation>
    </message>
    <message>
        <source>Decrease indentation</source>
        <translation>Disminuir sangría</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Alinear a la izquierda</translation>
    </message>
    <message>
        <source>Align text left</source>
        <translation>Alinear texto a la izquierda</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>Align text center</source>
        <translation>Centrar texto</translation>
    </message>
    <message>
        <source>Align justify</source>
        <translation>Justificar</translation>
    </message>
    <message>
        <source>Align text justify</source>
        <translation>Justificar texto</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Alinear a la derecha</translation>
    </message>
    <message>
        <source>Align text right</source>
        <translation>Alinear texto a la derecha</translation>
    </message>
    <message>
        <source>Clear formatting</source>
        <translation>Borrar formato</translation>
    </message>
    <message>
        <source>Clear text formatting</source>
        <translation>Borrar formato del texto</translation>
    </message>
    <message>
        <source>Type &apos;* &apos; to start a new bulleted list.</source>
        <translation>Escribe &apos;* &apos; para empezar una lista con viñetas.</translation>
    </message>
    <message>
        <source>Type &apos;1. &apos; to start a new numbered list.</source>
        <translation>Escribe &apos;1. &apos; para empezar una lista numerada.</translation>
    </message>
    <message>
        <source>Type &apos;[ ] &apos; to start a new checklist.</source>
        <translation>Escribe &apos;[ ] &apos; para empezar una lista de verificación.</translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation>Aumentar tamaño de fuente</translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation>Disminuir tamaño de fuente</translation>
    </message>
    <message>
        <source>Select next font</source>
        <translation>Fuente siguiente</translation>
    </message>
    <message>
        <source>Select previous font</source>
        <translation>Fuente anterior</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Text background color</source>
        <translation>Color de fondo del texto</translation>
    </message>
    <message>
        <source>Auto size</source>
        <translation>Tamaño automático</translation>
    </message>
    <message>
        <source>Toggle note auto size</source>
        <translation>Activar/desactivar tamaño automático de la nota</translation>
    </message>
    <message>
        <source>Toggle style</source>
        <translation>Cambiar estilo</translation>
    </message>
    <message>
        <source>Toggle note style</source>
        <translation>Cambiar estilo de la nota</translation>
    </message>
    <message>
        <source>Multi Note</source>
        <translation>Varias notas</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
</context>
<context>
    <name>NoteEditingToolbar</name>
    <message>
        <source>Nothing was pasted into the note: a note holds only text, and the clipboard holds none.
To paste a picture, finish editing the note and paste it onto the board.</source>
        <translation>No se pegó nada en la nota: una nota solo contiene texto, y el portapapeles no tiene.
Para pegar una imagen, termina de editar la nota y pégala en el tablero.</translation>
    </message>
</context>
<context>
    <name>NoteToolbar</name>
    <message>
        <source>Select highlight color</source>
        <translation>Seleccionar color de resaltado</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Seleccionar color de fondo</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>Seleccionar color del texto</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>Cómodo</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compacto</translation>
    </message>
</context>
<context>
    <name>OrganizeMenu</name>
    <message>
        <source>Organize</source>
        <translation>Organizar</translation>
    </message>
    <message>
        <source>Send to...</source>
        <translation>Enviar a...</translation>
    </message>
    <message>
        <source>Arrange by...</source>
        <translation>Organizar por...</translation>
    </message>
    <message>
        <source>Align...</source>
        <translation>Alinear...</translation>
    </message>
    <message>
        <source>Distribute...</source>
        <translation>Distribuir...</translation>
    </message>
    <message>
        <source>Normalize...</source>
        <translation>Igualar...</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste warning</source>
        <translation>Aviso de pegado</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>You are about to paste %0 characters into a note. This might significantly slow down performance. Are you sure you want to continue?</source>
        <translation>Estás a punto de pegar %0 caracteres en una nota. Esto podría reducir mucho el rendimiento. ¿Seguro que quieres continuar?</translation>
    </message>
</context>
<context>
    <name>PasteLoader</name>
    <message>
        <source>Pasting</source>
        <translation>Pegando</translation>
    </message>
    <message>
        <source>Sending paste data</source>
        <translation>Enviando datos para pegar</translation>
    </message>
</context>
<context>
    <name>PlatformHandler</name>
    <message>
        <source>Brimlow scene</source>
        <translation>Escena de Brimlow</translation>
    </message>
    <message>
        <source>Open scene</source>
        <translation>Abrir escena</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>Abrir imágenes</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>Play / Pause</source>
        <translation>Reproducir / Pausa</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Fotograma siguiente</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Fotograma anterior</translation>
    </message>
    <message>
        <source>Show all frames</source>
        <translation>Mostrar todos los fotogramas</translation>
    </message>
    <message>
        <source>x%0</source>
        <translation>x%0</translation>
    </message>
    <message>
        <source>Playback speed x%0</source>
        <translation>Velocidad de reproducción x%0</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Reproducción</translation>
    </message>
</context>
<context>
    <name>PlaybackToolbar</name>
    <message>
        <source>Frame</source>
        <translation>Fotograma</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Retardo</translation>
    </message>
</context>
<context>
    <name>ProgressWidget</name>
    <message>
        <source>Cancel load</source>
        <translation>Cancelar carga</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the load operation?</source>
        <translation>¿Seguro que quieres cancelar la carga?</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Cargando</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>Edited %n second(s) ago</source>
        <translation>
            <numerusform>Editado hace %n segundo</numerusform>
            <numerusform>Editado hace %n segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n minute(s) ago</source>
        <translation>
            <numerusform>Editado hace %n minuto</numerusform>
            <numerusform>Editado hace %n minutos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n hour(s) ago</source>
        <translation>
            <numerusform>Editado hace %n hora</numerusform>
            <numerusform>Editado hace %n horas</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n day(s) ago</source>
        <translation>
            <numerusform>Editado hace %n día</numerusform>
            <numerusform>Editado hace %n días</numerusform>
        </translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Desanclar</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Anclar</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>Exportar imágenes</translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation>Incrustada</translation>
    </message>
</context>
<context>
    <name>RecentFilesHandler</name>
    <message>
        <source>Remove from the list of recent files?</source>
        <translation>¿Quitar de la lista de archivos recientes?</translation>
    </message>
</context>
<context>
    <name>RecentFilesWidget</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Examinar</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Recientes</translation>
    </message>
    <message>
        <source>Unpin recent file warning</source>
        <translation>Aviso al desanclar</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Desanclar</translation>
    </message>
    <message>
        <source>Are you sure you want to unpin the selected file? Since it hasn&apos;t been loaded in a while it won&apos;t show up in recent files after unpinning.</source>
        <translation>¿Seguro que quieres desanclar el archivo seleccionado? Como no se ha cargado en un tiempo, no aparecerá en archivos recientes después de desanclarlo.</translation>
    </message>
    <message>
        <source>Remove recent file warning</source>
        <translation>Aviso al quitar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected file from the list of recent files?</source>
        <translation>¿Seguro que quieres quitar el archivo seleccionado de la lista de archivos recientes?</translation>
    </message>
</context>
<context>
    <name>RegularFileReader</name>
    <message>
        <source>Not a regular file.</source>
        <translation>No es un archivo normal.</translation>
    </message>
    <message>
        <source>The file is too large (%0 bytes).</source>
        <translation>El archivo es demasiado grande (%0 bytes).</translation>
    </message>
</context>
<context>
    <name>RelinkDialog</name>
    <message>
        <source>Missing external images</source>
        <translation>Imágenes externas faltantes</translation>
    </message>
    <message>
        <source>Some local images could not be opened. Re-link or replace them below.</source>
        <translation>Algunas imágenes locales no se pudieron abrir. Revincúlalas o reemplázalas a continuación.</translation>
    </message>
    <message>
        <source>You can double click missing images later to re-link them.</source>
        <translation>Puedes hacer doble clic más tarde en las imágenes faltantes para revincularlas.</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>Solución</translation>
    </message>
    <message>
        <source>Delete unresolved</source>
        <translation>Eliminar no resueltas</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Listo</translation>
    </message>
    <message>
        <source>Re-link folder</source>
        <translation>Revincular carpeta</translation>
    </message>
    <message>
        <source>Re-link</source>
        <translation>Revincular</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
    <message>
        <source>Delete unresolved warning</source>
        <translation>Aviso de eliminación</translation>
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
        <source>Are you sure you want to delete all unresolved missing images?&lt;br&gt;&lt;br&gt;If you keep them they can be re-linked at a later time.</source>
        <translation>¿Seguro que quieres eliminar todas las imágenes faltantes no resueltas?&lt;br&gt;&lt;br&gt;Si las conservas, podrás revincularlas más adelante.</translation>
    </message>
</context>
<context>
    <name>RelinkHandler</name>
    <message>
        <source>Relink %0</source>
        <translation>Revincular %0</translation>
    </message>
    <message>
        <source>or %0</source>
        <translation>o %0</translation>
    </message>
    <message>
        <source>or use the context menu</source>
        <translation>o usa el menú contextual</translation>
    </message>
    <message>
        <source>to open re-link window</source>
        <translation>para abrir la ventana de revinculación</translation>
    </message>
    <message>
        <source>Replace %0</source>
        <translation>Reemplazar %0</translation>
    </message>
</context>
<context>
    <name>RelinkTableDelegate</name>
    <message>
        <source>Re-linking...</source>
        <translation>Revinculando...</translation>
    </message>
    <message>
        <source>Successfully re-linked!</source>
        <translation>¡Revinculada correctamente!</translation>
    </message>
    <message>
        <source>Could not find image on disk.</source>
        <translation>No se encontró la imagen en el disco.</translation>
    </message>
    <message>
        <source>Failed to open file: %0</source>
        <translation>No se pudo abrir el archivo: %0</translation>
    </message>
</context>
<context>
    <name>Relinker</name>
    <message>
        <source>Relinking image</source>
        <translation>Revinculando imagen</translation>
    </message>
</context>
<context>
    <name>RemoveRecentDialog</name>
    <message>
        <source>Could not open file</source>
        <translation>No se pudo abrir el archivo</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>Quitar de recientes</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conservar</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>File to overwrite is not writable: %0</source>
        <translation>El archivo que se va a sobrescribir no tiene permiso de escritura: %0</translation>
    </message>
    <message>
        <source>Source file %0 does not exist.</source>
        <translation>El archivo de origen %0 no existe.</translation>
    </message>
    <message>
        <source>Could not create temporary save file %0: %1</source>
        <translation>No se pudo crear el archivo de guardado temporal %0: %1</translation>
    </message>
    <message>
        <source>Not enough free space on &apos;%0&apos;. Required: %1, available: %2.</source>
        <translation>No hay espacio libre suficiente en &apos;%0&apos;. Necesario: %1, disponible: %2.</translation>
    </message>
    <message>
        <source>Source file %0 can not be copied to %1: %2.</source>
        <translation>El archivo de origen %0 no se puede copiar a %1: %2.</translation>
    </message>
    <message>
        <source>Writing aborted by application.</source>
        <translation>La aplicación interrumpió la escritura.</translation>
    </message>
    <message>
        <source>Could not overwrite save file %0: %1</source>
        <translation>No se pudo sobrescribir el archivo de guardado %0: %1</translation>
    </message>
    <message>
        <source>The copy ended early</source>
        <translation>La copia terminó antes de tiempo</translation>
    </message>
    <message>
        <source>The name %0 holds bytes that are not valid UTF-8: Brimlow cannot write a file of that name. Choose another name.</source>
        <translation>El nombre %0 contiene bytes que no son UTF-8 válido: Brimlow no puede escribir un archivo con ese nombre. Elija otro nombre.</translation>
    </message>
    <message>
        <source>%0 was saved, but the system could not confirm that it reached the disk: %1</source>
        <translation>Se guardó %0, pero el sistema no pudo confirmar que llegó al disco: %1</translation>
    </message>
</context>
<context>
    <name>SaveFileLoader</name>
    <message>
        <source>Attempting to recover scene</source>
        <translation>Intentando recuperar la escena</translation>
    </message>
    <message>
        <source>Opening scene</source>
        <translation>Abriendo escena</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0). Some features are unavailable until Brimlow is updated.</source>
        <translation>Este archivo de Brimlow es de una versión más reciente de Brimlow (%0). Algunas funciones no estarán disponibles hasta que actualices Brimlow.</translation>
    </message>
    <message>
        <source>Saving scene</source>
        <translation>Guardando escena</translation>
    </message>
    <message>
        <source>This might take longer than usual.</source>
        <translation>Esto podría tardar más de lo habitual.</translation>
    </message>
    <message>
        <source>A legacy scene file holds at most %0 items and %0 images.</source>
        <translation>Un archivo de escena antiguo contiene como máximo %0 elementos y %0 imágenes.</translation>
    </message>
    <message>
        <source>Updating incorrect metadata...</source>
        <translation>Actualizando metadatos incorrectos...</translation>
    </message>
    <message>
        <source>Updating format information...</source>
        <translation>Actualizando información de formato...</translation>
    </message>
    <message>
        <source>Failed updating image data, trying to rebuild it...</source>
        <translation>Error al actualizar los datos de imagen; intentando reconstruirlos...</translation>
    </message>
    <message>
        <source>Scanning for images</source>
        <translation>Buscando imágenes</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>Intentando recuperar imágenes</translation>
    </message>
    <message>
        <source>%0 and %1 more</source>
        <translation>%0 y %1 más</translation>
    </message>
    <message>
        <source>The restored board is not tied to %0, so that saving it does not replace that file. Save it under a new name.</source>
        <translation>El tablero restaurado no está vinculado a %0, para que guardarlo no reemplace ese archivo. Guárdelo con un nombre nuevo.</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave are damaged: their bytes differ from what was stored. They show as missing pictures, to relink to a whole copy: %2.</source>
        <translation>%0 de las %1 imágenes de este autoguardado están dañadas: sus bytes difieren de lo que se guardó. Se muestran como imágenes faltantes, para volver a vincularlas a una copia intacta: %2.</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave were stored without a checksum and could not be checked: %2.</source>
        <translation>%0 de las %1 imágenes de este autoguardado se guardaron sin suma de verificación y no se pudieron comprobar: %2.</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this board are damaged: their bytes differ from what the board recorded for them. Without anyone to answer whether to open it anyway, it is not opened: %2.</source>
        <translation>%0 de las %1 imágenes de este tablero están dañadas: sus bytes difieren de lo que el tablero registró para ellas. Sin nadie que responda si abrirlo de todos modos, no se abre: %2.</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow. Some features are unavailable until Brimlow is updated.</source>
        <translation>Este archivo de Brimlow es de una versión más reciente de Brimlow. Algunas funciones no estarán disponibles hasta que actualices Brimlow.</translation>
    </message>
    <message>
        <source>Checking pictures... %0%</source>
        <translation>Comprobando imágenes... %0 %</translation>
    </message>
</context>
<context>
    <name>SaveLoadHandler</name>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;save&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>¿Seguro que quieres &lt;b&gt;guardar&lt;/b&gt; automáticamente los cambios sin guardar al cerrar una escena?</translation>
    </message>
    <message>
        <source>Yes, always save</source>
        <translation>Sí, guardar siempre</translation>
    </message>
    <message>
        <source>No, always ask</source>
        <translation>No, preguntar siempre</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;discard&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>¿Seguro que quieres &lt;b&gt;descartar&lt;/b&gt; automáticamente los cambios sin guardar al cerrar una escena?</translation>
    </message>
    <message>
        <source>Yes, always discard</source>
        <translation>Sí, descartar siempre</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Unsaved warning</source>
        <translation>Cambios sin guardar</translation>
    </message>
    <message>
        <source>Legacy Brimlow scene</source>
        <translation>Escena de Brimlow antigua</translation>
    </message>
    <message>
        <source>Brimlow scene</source>
        <translation>Escena de Brimlow</translation>
    </message>
    <message>
        <source>Save scene</source>
        <translation>Guardar escena</translation>
    </message>
    <message>
        <source>Save warning</source>
        <translation>Aviso de guardado</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
    <message>
        <source>Legacy save format can be opened with older versions of Brimlow but might not support some newer features. Are you sure you want to continue?</source>
        <translation>El formato de guardado antiguo se puede abrir con versiones anteriores de Brimlow, pero podría no admitir algunas funciones nuevas. ¿Seguro que quieres continuar?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Sobrescribir</translation>
    </message>
    <message>
        <source>The file you are about to overwrite is write protected. Do you want to try to overwrite it anyway?</source>
        <translation>El archivo que vas a sobrescribir está protegido contra escritura. ¿Quieres intentar sobrescribirlo de todos modos?</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before loading?</source>
        <translation>Hay cambios sin guardar en la escena actual. ¿Quieres guardarlos antes de cargar?</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>External change detected</source>
        <translation>Se detectó un cambio externo</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Volver a cargar</translation>
    </message>
    <message>
        <source>This scene has been changed externally, do you want to reload it?</source>
        <translation>Esta escena se modificó fuera de Brimlow, ¿quieres volver a cargarla?</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>ADVERTENCIA</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Guardar como</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it. Are you sure you want to overwrite it?</source>
        <translation>El archivo que intentas sobrescribir se modificó fuera de Brimlow desde que lo abriste. ¿Seguro que quieres sobrescribirlo?</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt (incorrect signature).</source>
        <translation>El archivo que intentas abrir podría estar dañado (firma incorrecta).</translation>
    </message>
    <message>
        <source>Brimlow can attempt to recover as much data as possible, do you want to continue?</source>
        <translation>Brimlow puede intentar recuperar todos los datos posibles, ¿quieres continuar?</translation>
    </message>
    <message>
        <source>Try to recover</source>
        <translation>Intentar recuperar</translation>
    </message>
    <message>
        <source>Load error</source>
        <translation>Error de carga</translation>
    </message>
    <message>
        <source>Open anyway (unstable)</source>
        <translation>Abrir de todos modos (inestable)</translation>
    </message>
    <message>
        <source>What would you like to do?</source>
        <translation>¿Qué quieres hacer?</translation>
    </message>
    <message>
        <source>Attempt to recover the image data by force loading only the images(notes and image positions will be lost).</source>
        <translation>Intentar recuperar los datos de imagen forzando la carga solo de las imágenes (se perderán las notas y las posiciones de las imágenes).</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Abrir de todos modos</translation>
    </message>
    <message>
        <source>(not recommended)</source>
        <translation>(no recomendado)</translation>
    </message>
    <message>
        <source>Might make Brimlow unstable, cause a crash or create a corrupt save file.</source>
        <translation>Podría volver inestable Brimlow, provocar un bloqueo o crear un archivo de guardado dañado.</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt.</source>
        <translation>El archivo que intentas abrir podría estar dañado.</translation>
    </message>
    <message>
        <source>You are about to overwrite a file saved with a newer version of Brimlow (%0). This will discard any uses of new features in this scene, are you sure you want to overwrite it?</source>
        <translation>Estás a punto de sobrescribir un archivo guardado con una versión más reciente de Brimlow (%0). Se descartará el uso de funciones nuevas en esta escena. ¿Seguro que quieres sobrescribirlo?</translation>
    </message>
    <message>
        <source>Convert to new format</source>
        <translation>Convertir al formato nuevo</translation>
    </message>
    <message>
        <source>Legacy save format</source>
        <translation>Formato de guardado antiguo</translation>
    </message>
    <message>
        <source>Keep old format</source>
        <translation>Conservar formato antiguo</translation>
    </message>
    <message>
        <source>Remember my choice for this file</source>
        <translation>Recordar mi elección para este archivo</translation>
    </message>
    <message>
        <source>This file was saved in an older version of Brimlow.</source>
        <translation>Este archivo se guardó con una versión anterior de Brimlow.</translation>
    </message>
    <message>
        <source>Convert to the new file format for:</source>
        <translation>Convertir al nuevo formato de archivo para:</translation>
    </message>
    <message>
        <source>Faster saving and loading</source>
        <translation>Guardado y carga más rápidos</translation>
    </message>
    <message>
        <source>Less disk space usage</source>
        <translation>Menos uso de espacio en disco</translation>
    </message>
    <message>
        <source>Original image file formats are kept (instead of png conversion)</source>
        <translation>Se conservan los formatos originales de los archivos de imagen (en lugar de convertirlos a PNG)</translation>
    </message>
    <message>
        <source>Once converted, this scene can no longer be opened in older versions of Brimlow.</source>
        <translation>Una vez convertida, esta escena ya no se podrá abrir en versiones anteriores de Brimlow.</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it and is no longer recognized as a Brimlow scene. Are you sure you want to overwrite it?</source>
        <translation>El archivo que intentas sobrescribir se modificó fuera de Brimlow desde que lo abriste y ya no se reconoce como una escena de Brimlow. ¿Seguro que quieres sobrescribirlo?</translation>
    </message>
    <message>
        <source>Open warning</source>
        <translation>Aviso de apertura</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>The folder of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>La carpeta de este tablero, %0, ya no existe: se cambió de nombre, se movió o se eliminó. Elige dónde guardar el tablero.</translation>
    </message>
    <message>
        <source>The file of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>El archivo de este tablero, %0, ya no existe: se cambió de nombre, se movió o se eliminó. Elige dónde guardar el tablero.</translation>
    </message>
    <message>
        <source>Without anyone to answer whether to recover it, it is not opened.</source>
        <translation>Sin nadie que responda si recuperarlo, no se abre.</translation>
    </message>
</context>
<context>
    <name>SceneSerializerSqlite</name>
    <message>
        <source>Optimizing save file</source>
        <translation>Optimizando archivo de guardado</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>Intentando recuperar imágenes</translation>
    </message>
    <message>
        <source>Scanning file</source>
        <translation>Analizando archivo</translation>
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
        <translation>Muestra la cuadrícula y ajusta los elementos a ella.</translation>
    </message>
    <message>
        <source>Enables precise placement in relation to the grid.</source>
        <translation>Permite una colocación precisa respecto a la cuadrícula.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Item background</source>
        <translation>Fondo de los elementos</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Lienzo</translation>
    </message>
    <message>
        <source>Canvas background</source>
        <translation>Fondo del lienzo</translation>
    </message>
    <message>
        <source>Auto optimize imported images</source>
        <translation>Optimizar automáticamente las imágenes importadas</translation>
    </message>
    <message>
        <source>Automatically downscale or convert images when they are added to a scene to reduce resource usage, load times and file sizes. Select a preset in the drop down or define custom rules with the configure button.&lt;br&gt;&lt;br&gt;&lt;b&gt;Off&lt;/b&gt; don&apos;t optimize.&lt;br&gt;&lt;br&gt;&lt;b&gt;Large image warning&lt;/b&gt; shows a warning when an image larger than 20mb is loaded, and asks if it should be converted to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimize large images&lt;/b&gt; automatically converts images larger than 20mb to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Always optimize&lt;/b&gt; automatically converts all images to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Custom&lt;/b&gt; uses the rules configured with the configure button.&lt;br&gt;&lt;br&gt;Note that this setting only applies to images added to a scene. Images already in a scene are not affected by this setting, they can be managed with the manage images dialog instead.</source>
        <translation>Reduce o convierte automáticamente las imágenes al agregarlas a una escena para reducir el uso de recursos, los tiempos de carga y el tamaño de los archivos. Selecciona un ajuste preestablecido en la lista o define reglas personalizadas con el botón de configurar.&lt;br&gt;&lt;br&gt;&lt;b&gt;Desactivado&lt;/b&gt; no optimiza.&lt;br&gt;&lt;br&gt;&lt;b&gt;Aviso de imagen grande&lt;/b&gt; muestra un aviso cuando se carga una imagen de más de 20 MB y pregunta si se convierte a JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimizar imágenes grandes&lt;/b&gt; convierte automáticamente a JPG/PNG las imágenes de más de 20 MB.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimizar siempre&lt;/b&gt; convierte automáticamente todas las imágenes a JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Personalizado&lt;/b&gt; usa las reglas configuradas con el botón de configurar.&lt;br&gt;&lt;br&gt;Esta opción solo se aplica a las imágenes agregadas a una escena. Las imágenes que ya están en una escena no se ven afectadas; se pueden administrar en el diálogo Administrar imágenes.</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow.</source>
        <translation>Ajusta cuánto tiempo se muestra cada imagen en la presentación.</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Step order</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Set in which order images should be shown in the slideshow.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordered&lt;/b&gt; shows images in the order in the hierarchy view.&lt;br&gt;&lt;br&gt;&lt;b&gt;Shuffle&lt;/b&gt; will randomize the order, but make sure every image is shown once before looping.&lt;br&gt;&lt;br&gt;&lt;b&gt;Random&lt;/b&gt; shows images in a completely random order.</source>
        <translation>Define en qué orden se muestran las imágenes en la presentación.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordenado&lt;/b&gt; muestra las imágenes en el orden de la vista de jerarquía.&lt;br&gt;&lt;br&gt;&lt;b&gt;Mezclar&lt;/b&gt; las muestra en orden aleatorio, pero cada imagen se muestra una vez antes de repetir.&lt;br&gt;&lt;br&gt;&lt;b&gt;Aleatorio&lt;/b&gt; las muestra en un orden completamente aleatorio.</translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation>Ordenado</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>Mezclar</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Aleatorio</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Desvanecer</translation>
    </message>
    <message>
        <source>Set which part of the slideshow controls UI should fade out when inactive. Set to &lt;b&gt;Controls&lt;/b&gt; to keep the timer ring visible.</source>
        <translation>Define qué parte de los controles de la presentación se desvanece cuando está inactiva. Elige &lt;b&gt;Controles&lt;/b&gt; para mantener visible el anillo del temporizador.</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Controles</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Select all text on note edit</source>
        <translation>Seleccionar todo al editar una nota</translation>
    </message>
    <message>
        <source>Set whether double clicking on a note selects all text or only enters edit mode.</source>
        <translation>Define si al hacer doble clic en una nota se selecciona todo el texto o solo se entra en modo de edición.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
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
        <translation>Mostrar recientes al iniciar</translation>
    </message>
    <message>
        <source>Toggle whether to show recently opened files and their thumbnails when no scene is open.</source>
        <translation>Define si se muestran los archivos abiertos recientemente y sus miniaturas cuando no hay ninguna escena abierta.</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Rendimiento</translation>
    </message>
    <message>
        <source>Saving and loading</source>
        <translation>Guardado y carga</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Ventana</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>Temporary directory changes will only take effect after restarting Brimlow.</source>
        <translation>Los cambios en la carpeta temporal solo surtirán efecto después de reiniciar Brimlow.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencias</translation>
    </message>
    <message>
        <source>Restores all settings available in the settings dialog to default.</source>
        <translation>Restablece los valores predeterminados de todas las opciones del diálogo de configuración.</translation>
    </message>
    <message>
        <source>Warning dialogs</source>
        <translation>Diálogos de advertencia</translation>
    </message>
    <message>
        <source>This will reset all &apos;don&apos;t show again&apos; and &apos;remember my choice&apos; checkboxes in warning dialogs.</source>
        <translation>Restablece todas las casillas de &apos;no volver a mostrar&apos; y &apos;recordar mi elección&apos; de los diálogos de advertencia.</translation>
    </message>
    <message>
        <source>Restores the default color theme and window appearance settings.</source>
        <translation>Restablece el tema de colores y la apariencia de la ventana predeterminados.</translation>
    </message>
    <message>
        <source>Restores the default keyboard shortcuts.</source>
        <translation>Restablece los atajos de teclado predeterminados.</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Actualizaciones</translation>
    </message>
    <message>
        <source>File association (.brw)</source>
        <translation>Asociación de archivos (.brw)</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Registro</translation>
    </message>
    <message>
        <source>Drag and drop items into groups</source>
        <translation>Arrastrar y soltar elementos en grupos</translation>
    </message>
    <message>
        <source>Enable or disable drag and drop to insert items into groups. When disabled, add items to groups via the Hierarchy view.</source>
        <translation>Activa o desactiva arrastrar y soltar para insertar elementos en grupos. Si está desactivado, agrega elementos a los grupos desde la vista de jerarquía.</translation>
    </message>
    <message>
        <source>Clipboard copy image max size</source>
        <translation>Tamaño máx. de imagen al copiar</translation>
    </message>
    <message>
        <source>Limit clipboard copy image size to the set pixel limit to speed up copying and use less system resources.</source>
        <translation>Limita el tamaño de las imágenes copiadas al portapapeles al límite de píxeles indicado para copiar más rápido y usar menos recursos del sistema.</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>Reducir</translation>
    </message>
    <message>
        <source>Disable downscaling</source>
        <translation>Desactivar reducción</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Select which image format to convert the image to. Optimal will pick between JPG or PNG depending on the presence of an alpha channel.</source>
        <translation>Selecciona a qué formato se convierte la imagen. Óptimo elegirá entre JPG y PNG según tenga o no canal alfa.</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Óptimo</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Vincular</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incrustar</translation>
    </message>
    <message>
        <source>Save location</source>
        <translation>Ubicación de guardado</translation>
    </message>
    <message>
        <source>Naming</source>
        <translation>Nombres</translation>
    </message>
    <message>
        <source>Specify a template to use for naming the exported images or create your own by using the following substitutions:&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - Original name&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - Sequence number&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - Sequence number with leading zeroes&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - Scene name&lt;br&gt;&lt;br&gt;An empty template will result in the original name.</source>
        <translation>Especifica una plantilla para nombrar las imágenes exportadas o crea la tuya con las siguientes sustituciones:&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - Nombre original&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - Número de secuencia&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - Número de secuencia con ceros iniciales&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - Nombre de la escena&lt;br&gt;&lt;br&gt;Una plantilla vacía conservará el nombre original.</translation>
    </message>
    <message>
        <source>Set whether to include the canvas background or only render transparency where the exported images have transparency.</source>
        <translation>Define si se incluye el fondo del lienzo o solo se renderiza transparencia donde las imágenes exportadas tienen transparencia.</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>Bordes</translation>
    </message>
    <message>
        <source>Set whether to include image borders or not.</source>
        <translation>Define si se incluyen los bordes de las imágenes.</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>Hijos</translation>
    </message>
    <message>
        <source>Set whether to include unselected child items like drawings and notes when exporting the images.</source>
        <translation>Define si se incluyen los elementos hijos no seleccionados, como dibujos y notas, al exportar las imágenes.</translation>
    </message>
    <message>
        <source>Select which format to be used for the export. The original format option can only be used if the Export cropping option is disabled.</source>
        <translation>Selecciona el formato de exportación. La opción de formato original solo se puede usar si la opción Exportar recorte está desactivada.</translation>
    </message>
    <message>
        <source>Export cropping</source>
        <translation>Exportar recorte</translation>
    </message>
    <message>
        <source>Export only the currently cropped area.</source>
        <translation>Exporta solo el área recortada actual.</translation>
    </message>
    <message>
        <source>Number of recent opened files</source>
        <translation>Cantidad de archivos recientes</translation>
    </message>
    <message>
        <source>Set the number of recently opened files under Open &gt; Open recent... in the right click menu.</source>
        <translation>Define la cantidad de archivos recientes que aparecen en Abrir &gt; Abrir reciente... del menú contextual.</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalo</translation>
    </message>
    <message>
        <source>Set the interval for how often periodic saves occur, in minutes.</source>
        <translation>Define cada cuánto se hacen los guardados periódicos, en minutos.</translation>
    </message>
    <message>
        <source>Enable periodic saving</source>
        <translation>Activar guardado periódico</translation>
    </message>
    <message>
        <source>Enable to periodically save your current scene at set intervals, set in minutes.&lt;br&gt;&lt;br&gt;Use it to make sure the open .brw file is updated without manually saving. If the current scene is not saved yet, this does nothing. Any unsaved changes are always stored to a temporary file, so this setting is not needed to make sure no changes are lost.</source>
        <translation>Activa para guardar periódicamente la escena actual a intervalos definidos, en minutos.&lt;br&gt;&lt;br&gt;Sirve para mantener actualizado el archivo .brw abierto sin guardar manualmente. Si la escena aún no se ha guardado, no hace nada. Los cambios sin guardar siempre se almacenan en un archivo temporal, así que esta opción no es necesaria para no perder cambios.</translation>
    </message>
    <message>
        <source>Generate scene thumbnails</source>
        <translation>Generar miniaturas de escenas</translation>
    </message>
    <message>
        <source>Set whether to generate thumbnails when saving scenes. Disable this setting to speed up saving when using the No cache peformance mode.</source>
        <translation>Define si se generan miniaturas al guardar escenas. Desactiva esta opción para guardar más rápido con el modo de rendimiento Sin caché.</translation>
    </message>
    <message>
        <source>Ask every time</source>
        <translation>Preguntar siempre</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Unsaved scene behavior</source>
        <translation>Escena sin guardar</translation>
    </message>
    <message>
        <source>Set what to do when a scene with unsaved changes is closed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ask every time&lt;/b&gt; shows a dialog asking what to do.&lt;br&gt;&lt;br&gt;&lt;b&gt;Discard&lt;/b&gt; automatically discards any unsaved changes without asking.&lt;br&gt;&lt;br&gt;&lt;b&gt;Save&lt;/b&gt; automatically saves the scene if there are changes. If the scene is not yet saved, the unsaved warning dialog will be shown.&lt;br&gt;&lt;br&gt;If &quot;Remember my choice&quot; is checked in the unsaved warning dialog, this setting is changed.</source>
        <translation>Define qué hacer al cerrar una escena con cambios sin guardar.&lt;br&gt;&lt;br&gt;&lt;b&gt;Preguntar siempre&lt;/b&gt; muestra un diálogo que pregunta qué hacer.&lt;br&gt;&lt;br&gt;&lt;b&gt;Descartar&lt;/b&gt; descarta automáticamente los cambios sin guardar sin preguntar.&lt;br&gt;&lt;br&gt;&lt;b&gt;Guardar&lt;/b&gt; guarda automáticamente la escena si tiene cambios. Si la escena aún no se ha guardado, se mostrará el aviso de escena sin guardar.&lt;br&gt;&lt;br&gt;Si se marca &quot;Recordar mi elección&quot; en el aviso de escena sin guardar, esta opción cambia.</translation>
    </message>
    <message>
        <source>kb</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <source>Large image warning</source>
        <translation>Aviso de imagen grande</translation>
    </message>
    <message>
        <source>Optimize large images</source>
        <translation>Optimizar imágenes grandes</translation>
    </message>
    <message>
        <source>Optimize all images</source>
        <translation>Optimizar todas las imágenes</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Líneas</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>Grid style</source>
        <translation>Estilo de cuadrícula</translation>
    </message>
    <message>
        <source>Changes the appearance of the grid. Choose between line grid and dot grid.</source>
        <translation>Cambia la apariencia de la cuadrícula. Elige entre cuadrícula de líneas y de puntos.</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>Ajustar a la cuadrícula</translation>
    </message>
    <message>
        <source>Manage current scene</source>
        <translation>Administrar escena actual</translation>
    </message>
    <message>
        <source>Manage the optimization and storage location settings for the existing images in the currently opened scene.</source>
        <translation>Administra la optimización y la ubicación de almacenamiento de las imágenes de la escena abierta.</translation>
    </message>
    <message>
        <source>Embed local images in save file</source>
        <translation>Incrustar imágenes locales en el archivo de guardado</translation>
    </message>
    <message>
        <source>Embedding images makes the Brimlow file portable, but the file size bigger since a copy of the image will be stored inside the save file.&lt;br&gt;&lt;br&gt;Linking images makes the Brimlow file lightweight but less portable. To move or share the file, the images will need to be moved along with it. If the save file can&apos;t find images in their original paths, it will also look for them in its own current folder and subfolders.</source>
        <translation>Incrustar imágenes hace que el archivo de Brimlow sea portátil, pero más grande, ya que se guarda una copia de la imagen dentro del archivo de guardado.&lt;br&gt;&lt;br&gt;Vincular imágenes hace que el archivo de Brimlow sea ligero, pero menos portátil. Para mover o compartir el archivo, hay que mover las imágenes junto con él. Si el archivo de guardado no encuentra las imágenes en sus rutas originales, también las buscará en su propia carpeta y subcarpetas.</translation>
    </message>
    <message>
        <source>Default window mode</source>
        <translation>Modo de ventana predeterminado</translation>
    </message>
    <message>
        <source>Set to enable a window mode directly when you start Brimlow. Choose between Overlay, Mouse transparency, both, or last used. Select Normal to open Brimlow without a mode enabled.</source>
        <translation>Activa un modo de ventana directamente al iniciar Brimlow. Elige entre Superpuesto, Transparente al mouse, ambos o el último usado. Selecciona Normal para abrir Brimlow sin ningún modo.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Mouse transparent</source>
        <translation>Transparente al mouse</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Superpuesto</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Ambos</translation>
    </message>
    <message>
        <source>Last mode</source>
        <translation>Último modo</translation>
    </message>
    <message>
        <source>Check on startup</source>
        <translation>Buscar al iniciar</translation>
    </message>
    <message>
        <source>Enable to check for Brimlow updates at start up. An internet connection is required.</source>
        <translation>Activa para buscar actualizaciones de Brimlow al iniciar. Se necesita conexión a internet.</translation>
    </message>
    <message>
        <source>Include beta versions</source>
        <translation>Incluir versiones beta</translation>
    </message>
    <message>
        <source>When checking for a new version, also check for new beta versions.</source>
        <translation>Al buscar una nueva versión, buscar también nuevas versiones beta.</translation>
    </message>
    <message>
        <source>Lock window while maximized</source>
        <translation>Bloquear ventana al maximizar</translation>
    </message>
    <message>
        <source>Enable to force the Brimlow window to stay maximized when attempting to move it. Move will function like Pan (While Maximized).</source>
        <translation>Activa para que la ventana de Brimlow siga maximizada al intentar moverla. Mover funcionará como Desplazar vista (ventana maximizada).</translation>
    </message>
    <message>
        <source>Show maximized on top of taskbar</source>
        <translation>Maximizar sobre la barra de tareas</translation>
    </message>
    <message>
        <source>Set whether the maximized window should cover the taskbar or not.</source>
        <translation>Define si la ventana maximizada cubre la barra de tareas.</translation>
    </message>
    <message>
        <source>Double click title bar to maximize</source>
        <translation>Doble clic en la barra de título para maximizar</translation>
    </message>
    <message>
        <source>Set whether the window should maximize when double clicking the title bar or not.</source>
        <translation>Define si la ventana se maximiza al hacer doble clic en la barra de título.</translation>
    </message>
    <message>
        <source>Take window focus after image drop</source>
        <translation>Tomar el foco al soltar una imagen</translation>
    </message>
    <message>
        <source>Set whether Brimlow should be the active window after dropping an image into it.</source>
        <translation>Define si Brimlow pasa a ser la ventana activa después de soltar una imagen en ella.</translation>
    </message>
    <message>
        <source>Select and pack new images</source>
        <translation>Seleccionar y organizar imágenes nuevas</translation>
    </message>
    <message>
        <source>Enable to auto-arrange images as soon as they are added.</source>
        <translation>Activa para organizar automáticamente las imágenes en cuanto se agregan.</translation>
    </message>
    <message>
        <source>Pack new by</source>
        <translation>Organizar nuevas por</translation>
    </message>
    <message>
        <source>Set the order of arrangement for newly added images. Set to pack by optimal arrangement, name or addition.</source>
        <translation>Define el orden en que se organizan las imágenes agregadas: óptimo, por nombre o por adición.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>Adición</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Scale scene on window resize</source>
        <translation>Escalar escena al cambiar el tamaño</translation>
    </message>
    <message>
        <source>Enable to allow the canvas zoom to keep up accordingly when resizing the Brimlow window, instead of staying static and cropping the view area.</source>
        <translation>Activa para que el zoom del lienzo se ajuste al cambiar el tamaño de la ventana de Brimlow, en lugar de quedar fijo y recortar el área de vista.</translation>
    </message>
    <message>
        <source>Auto open last scene on start up</source>
        <translation>Abrir la última escena al iniciar</translation>
    </message>
    <message>
        <source>Enable to always open the most recently closed scene every time you start Brimlow. When enabled, hold %0 while starting Brimlow to temporarily disable this setting.</source>
        <translation>Activa para abrir siempre la escena cerrada más recientemente al iniciar Brimlow. Si está activado, mantén %0 al iniciar Brimlow para desactivar temporalmente esta opción.</translation>
    </message>
    <message>
        <source>Open files in</source>
        <translation>Abrir archivos en</translation>
    </message>
    <message>
        <source>Set whether double clicking a file opens it in a new or existing Brimlow window. Also known as single application mode.&lt;br&gt;&lt;br&gt;&lt;b&gt;New window&lt;/b&gt; opens files in a new Brimlow instance.&lt;br&gt;&lt;br&gt;&lt;b&gt;Current window&lt;/b&gt; opens files in the current window, replacing what is already in the scene.&lt;br&gt;&lt;br&gt;&lt;b&gt;Window with scene open&lt;/b&gt; makes sure there is only one window for the same scene at a time. If the same scene is opened again, the window with that scene already open will be raised instead.</source>
        <translation>Define si al hacer doble clic en un archivo se abre en una ventana de Brimlow nueva o existente. También se conoce como modo de aplicación única.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nueva ventana&lt;/b&gt; abre los archivos en una nueva instancia de Brimlow.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ventana actual&lt;/b&gt; abre los archivos en la ventana actual y reemplaza lo que ya hay en la escena.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ventana con la escena abierta&lt;/b&gt; garantiza que haya una sola ventana por escena. Si se vuelve a abrir la misma escena, se traerá al frente la ventana que ya la tiene abierta.</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>Nueva ventana</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>Ventana actual</translation>
    </message>
    <message>
        <source>Window with scene open</source>
        <translation>Ventana con la escena abierta</translation>
    </message>
    <message>
        <source>Image borders</source>
        <translation>Bordes de las imágenes</translation>
    </message>
    <message>
        <source>Set visibility of image borders to only when selected, all always, or off.</source>
        <translation>Define la visibilidad de los bordes de las imágenes: solo al seleccionarlas, siempre en todas o desactivados.</translation>
    </message>
    <message>
        <source>Selected only</source>
        <translation>Solo seleccionadas</translation>
    </message>
    <message>
        <source>Scroll wheel functionality</source>
        <translation>Función de la rueda del mouse</translation>
    </message>
    <message>
        <source>Set scroll wheel interaction behavior: Pan canvas, zoom canvas or nothing.</source>
        <translation>Define el comportamiento de la rueda del mouse: desplazar el lienzo, hacer zoom en el lienzo o nada.</translation>
    </message>
    <message>
        <source>Zoom canvas</source>
        <translation>Zoom del lienzo</translation>
    </message>
    <message>
        <source>Pan canvas</source>
        <translation>Desplazar lienzo</translation>
    </message>
    <message>
        <source>Invert scroll wheel</source>
        <translation>Invertir rueda del mouse</translation>
    </message>
    <message>
        <source>Invert the scroll wheel direction.</source>
        <translation>Invierte la dirección de la rueda del mouse.</translation>
    </message>
    <message>
        <source>Trackpad gestures</source>
        <translation>Gestos del panel táctil</translation>
    </message>
    <message>
        <source>Enables support for two finger pan and pinch to zoom.&lt;br&gt;&lt;br&gt;While disabled, trackpad gestures will behave the same as a mouse scroll wheel.&lt;br&gt;&lt;br&gt;While enabled, hold &lt;b&gt;%0&lt;/b&gt; during two finger pan to simulate a mouse scroll wheel.</source>
        <translation>Habilita el desplazamiento con dos dedos y el zoom con pellizco.&lt;br&gt;&lt;br&gt;Si está desactivado, los gestos del panel táctil se comportan como la rueda del mouse.&lt;br&gt;&lt;br&gt;Si está activado, mantén &lt;b&gt;%0&lt;/b&gt; durante el desplazamiento con dos dedos para simular la rueda del mouse.</translation>
    </message>
    <message>
        <source>Double click image to focus</source>
        <translation>Doble clic en una imagen para enfocarla</translation>
    </message>
    <message>
        <source>Set whether double clicking on an image will focus it.</source>
        <translation>Define si al hacer doble clic en una imagen se enfoca.</translation>
    </message>
    <message>
        <source>Enable transform gizmo</source>
        <translation>Activar manipulador de transformación</translation>
    </message>
    <message>
        <source>Enable to show a transform gizmo around the selected images that can be interacted with to rotate and scale images.</source>
        <translation>Activa para mostrar alrededor de las imágenes seleccionadas un manipulador de transformación con el que rotarlas y escalarlas.</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>Visibilidad</translation>
    </message>
    <message>
        <source>Set visibility of the transform gizmo handles. Choose to show all, only borders, only handles or invisible. The handles stay interactable even when invisible.</source>
        <translation>Define la visibilidad de los controles del manipulador de transformación: todo, solo el borde, solo los controles o invisible. Los controles siguen funcionando aunque sean invisibles.</translation>
    </message>
    <message>
        <source>Only box</source>
        <translation>Solo borde</translation>
    </message>
    <message>
        <source>Only handles</source>
        <translation>Solo controles</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>Invisible</translation>
    </message>
    <message>
        <source>Handle size</source>
        <translation>Tamaño de los controles</translation>
    </message>
    <message>
        <source>Set diameter of transform gizmo handle.</source>
        <translation>Define el diámetro de los controles del manipulador de transformación.</translation>
    </message>
    <message>
        <source>Fade out when application is inactive</source>
        <translation>Desvanecer cuando la aplicación está inactiva</translation>
    </message>
    <message>
        <source>Set if the transform gizmo should fade out when Brimlow is not the active window.</source>
        <translation>Define si el manipulador de transformación se desvanece cuando Brimlow no es la ventana activa.</translation>
    </message>
    <message>
        <source>Rotation mode</source>
        <translation>Modo de rotación</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Esquinas</translation>
    </message>
    <message>
        <source>Lollipop</source>
        <translation>Piruleta</translation>
    </message>
    <message>
        <source>Lollipop handle size</source>
        <translation>Tamaño del control piruleta</translation>
    </message>
    <message>
        <source>Lollipop length</source>
        <translation>Longitud de la piruleta</translation>
    </message>
    <message>
        <source>Pinch deadzone size</source>
        <translation>Zona muerta del pellizco</translation>
    </message>
    <message>
        <source>Pinch deadzone reset delay (ms)</source>
        <translation>Retardo de reinicio de la zona muerta (ms)</translation>
    </message>
    <message>
        <source>Bring selected images to front</source>
        <translation>Traer al frente las imágenes seleccionadas</translation>
    </message>
    <message>
        <source>Set whether selecting an image should re-arrange the layer order of the images.</source>
        <translation>Define si al seleccionar una imagen se reorganiza el orden de capas de las imágenes.</translation>
    </message>
    <message>
        <source>Undo history size</source>
        <translation>Tamaño del historial de deshacer</translation>
    </message>
    <message>
        <source>Set how many undo states are available. Larger history sizes take up more RAM.</source>
        <translation>Define cuántos estados de deshacer hay disponibles. Un historial más grande ocupa más RAM.</translation>
    </message>
    <message>
        <source>Alignment padding</source>
        <translation>Espaciado de alineación</translation>
    </message>
    <message>
        <source>Set the spacing between aligned items when organizing images, in pixels.</source>
        <translation>Define el espacio entre los elementos alineados al organizar imágenes, en píxeles.</translation>
    </message>
    <message>
        <source>Move window threshold</source>
        <translation>Umbral para mover la ventana</translation>
    </message>
    <message>
        <source>Adjust distance threshold between moving the Brimlow window and opening the right click menu, in pixels.</source>
        <translation>Ajusta la distancia que separa mover la ventana de Brimlow de abrir el menú contextual, en píxeles.</translation>
    </message>
    <message>
        <source>Resize border width</source>
        <translation>Ancho del borde para cambiar tamaño</translation>
    </message>
    <message>
        <source>Adjust size of the interactable edge/corner area for resizing the Brimlow window, in pixels.</source>
        <translation>Ajusta el tamaño del área de bordes y esquinas para cambiar el tamaño de la ventana de Brimlow, en píxeles.</translation>
    </message>
    <message>
        <source>Show window state change popup</source>
        <translation>Mostrar cambios de estado de la ventana</translation>
    </message>
    <message>
        <source>Enable or disable the notification popping up when maximizing, setting window mode etc.</source>
        <translation>Activa o desactiva la notificación que aparece al maximizar, cambiar el modo de ventana, etc.</translation>
    </message>
    <message>
        <source>Scene status icon</source>
        <translation>Icono de estado de la escena</translation>
    </message>
    <message>
        <source>Set the position and visibility of the scene status icon. This icon shows the scene locked state and if any background loading is ongoing.</source>
        <translation>Define la posición y la visibilidad del icono de estado de la escena. Este icono muestra si la escena está bloqueada y si hay una carga en segundo plano.</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>Arriba a la izquierda</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>Arriba a la derecha</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>Abajo a la izquierda</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>Abajo a la derecha</translation>
    </message>
    <message>
        <source>Don&apos;t show</source>
        <translation>No mostrar</translation>
    </message>
    <message>
        <source>Performance mode</source>
        <translation>Modo de rendimiento</translation>
    </message>
    <message>
        <source>&lt;b&gt;No cache&lt;/b&gt; uses minimum memory, but high CPU usage and is slower at displaying images as you move around the canvas.&lt;br&gt;&lt;br&gt;&lt;b&gt;Cache on disk&lt;/b&gt; uses minimum memory, but high disk and CPU usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory&lt;/b&gt; runs faster, prioritizing quality, but high memory usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory, low zoom quality&lt;/b&gt; is the fastest setting, with a medium memory usage at the cost of lower image quality.</source>
        <translation>&lt;b&gt;Sin caché&lt;/b&gt; usa poca memoria, pero mucha CPU, y es más lento al mostrar imágenes mientras te mueves por el lienzo.&lt;br&gt;&lt;br&gt;&lt;b&gt;Caché en disco&lt;/b&gt; usa poca memoria, pero mucho disco y CPU.&lt;br&gt;&lt;br&gt;&lt;b&gt;En memoria&lt;/b&gt; es más rápido y prioriza la calidad, pero usa mucha memoria.&lt;br&gt;&lt;br&gt;&lt;b&gt;En memoria, zoom de baja calidad&lt;/b&gt; es la opción más rápida, con un uso de memoria medio a costa de una menor calidad de imagen.</translation>
    </message>
    <message>
        <source>No cache</source>
        <translation>Sin caché</translation>
    </message>
    <message>
        <source>Cache on disk</source>
        <translation>Caché en disco</translation>
    </message>
    <message>
        <source>In memory</source>
        <translation>En memoria</translation>
    </message>
    <message>
        <source>In memory, low zoom quality</source>
        <translation>En memoria, zoom de baja calidad</translation>
    </message>
    <message>
        <source>Compress streamed images on disk</source>
        <translation>Comprimir imágenes transmitidas en disco</translation>
    </message>
    <message>
        <source>CPU core allocation</source>
        <translation>Asignación de núcleos de CPU</translation>
    </message>
    <message>
        <source>Sets CPU core usage for loading. Lower to prevent Brimlow from impacting other resource-sensitive applications.</source>
        <translation>Define el uso de núcleos de CPU para la carga. Redúcelo para que Brimlow no afecte a otras aplicaciones sensibles a los recursos.</translation>
    </message>
    <message>
        <source>Auto parent pasted notes</source>
        <translation>Anidar automáticamente notas pegadas</translation>
    </message>
    <message>
        <source>Automatically set the parent of pasted notes to the currently selected image or group.</source>
        <translation>Anida automáticamente las notas pegadas en la imagen o el grupo seleccionado.</translation>
    </message>
    <message>
        <source>Main window border</source>
        <translation>Borde de la ventana principal</translation>
    </message>
    <message>
        <source>Turn the 1 pixel border of the Brimlow window on or off.</source>
        <translation>Activa o desactiva el borde de 1 píxel de la ventana de Brimlow.</translation>
    </message>
    <message>
        <source>Disable mouse transparency on activate</source>
        <translation>Desactivar transparencia al mouse al activar</translation>
    </message>
    <message>
        <source>Automatically disable mouse transparency when the Brimlow window is activated.</source>
        <translation>Desactiva automáticamente la transparencia al mouse cuando se activa la ventana de Brimlow.</translation>
    </message>
    <message>
        <source>Slideshow time interval</source>
        <translation>Intervalo de la presentación</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow, in seconds.</source>
        <translation>Ajusta cuánto tiempo se muestra cada imagen en la presentación, en segundos.</translation>
    </message>
    <message>
        <source>Slideshow step order</source>
        <translation>Orden de la presentación</translation>
    </message>
    <message>
        <source>Slideshow UI fade mode</source>
        <translation>Desvanecimiento de la interfaz de la presentación</translation>
    </message>
    <message>
        <source>Set whether the whole slideshow UI fades out or leaves the timer visible.</source>
        <translation>Define si se desvanece toda la interfaz de la presentación o se deja visible el temporizador.</translation>
    </message>
    <message>
        <source>Temporary directory location</source>
        <translation>Ubicación de la carpeta temporal</translation>
    </message>
    <message>
        <source>Change where Brimlow saves temporary files. Empty here means it will use the system default temporary directory.&lt;br&gt;&lt;br&gt; If you&apos;re experiencing slow saves or don&apos;t have enough disk space on the system disk it might help to move this to a secondary drive where you keep your Brimlow scenes.</source>
        <translation>Cambia dónde guarda Brimlow los archivos temporales. Vacío significa que se usará la carpeta temporal predeterminada del sistema.&lt;br&gt;&lt;br&gt; Si los guardados son lentos o no tienes suficiente espacio en el disco del sistema, puede ayudar moverla a una unidad secundaria donde guardes tus escenas de Brimlow.</translation>
    </message>
    <message>
        <source>Allow sending anonymous analytics</source>
        <translation>Permitir enviar estadísticas anónimas</translation>
    </message>
    <message>
        <source>No personal data or images will be sent, only statistics. This data will be used to make Brimlow better. For a complete overview of what data is collected, please see the privacy policy.</source>
        <translation>No se envía ningún dato personal ni imagen, solo estadísticas. Estos datos se usarán para mejorar Brimlow. Para ver en detalle qué datos se recopilan, consulta la política de privacidad.</translation>
    </message>
    <message>
        <source>Use screen color profile</source>
        <translation>Usar perfil de color de la pantalla</translation>
    </message>
    <message>
        <source>Render images using the screen&apos;s color profile for more accurate color representation. Brimlow will try to use the profile of the screen it is on. When this is not enabled images are rendered with a standard sRGB color profile. Enabling this option might impact loading performance.</source>
        <translation>Renderiza las imágenes con el perfil de color de la pantalla para una representación del color más precisa. Brimlow intentará usar el perfil de la pantalla en la que está. Si no está activado, las imágenes se renderizan con un perfil de color sRGB estándar. Activar esta opción puede afectar al rendimiento de carga.</translation>
    </message>
    <message>
        <source>Default image sampling</source>
        <translation>Muestreo de imagen predeterminado</translation>
    </message>
    <message>
        <source>Set the default image sampling for newly added images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bilinear&lt;/b&gt; blends pixels for a smoother look but will look blurry when zoomed in.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nearest neighbor&lt;/b&gt; renders pixels as they are which can be useful for pixel art.&lt;br&gt;&lt;br&gt;This can be changed per image with the &apos;Toggle bilinear sampling&apos; action.</source>
        <translation>Define el muestreo predeterminado de las imágenes agregadas.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bilineal&lt;/b&gt; mezcla los píxeles para un aspecto más suave, pero se verá borroso al acercar.&lt;br&gt;&lt;br&gt;&lt;b&gt;Vecino más cercano&lt;/b&gt; muestra los píxeles tal cual, útil para pixel art.&lt;br&gt;&lt;br&gt;Se puede cambiar por imagen con la acción &apos;Activar/desactivar filtrado bilineal&apos;.</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilineal</translation>
    </message>
    <message>
        <source>Nearest neighbor</source>
        <translation>Vecino más cercano</translation>
    </message>
    <message>
        <source>Show as tray icon</source>
        <translation>Mostrar como icono de bandeja</translation>
    </message>
    <message>
        <source>Enable to keep Brimlow as an icon in the system tray instead of a taskbar button.</source>
        <translation>Activa para mantener Brimlow como icono en la bandeja del sistema en lugar de un botón en la barra de tareas.</translation>
    </message>
    <message>
        <source>Always show</source>
        <translation>Mostrar siempre</translation>
    </message>
    <message>
        <source>Show on mouse over</source>
        <translation>Mostrar al pasar el mouse</translation>
    </message>
    <message>
        <source>Show on mouse move</source>
        <translation>Mostrar al mover el mouse</translation>
    </message>
    <message>
        <source>Never show</source>
        <translation>No mostrar nunca</translation>
    </message>
    <message>
        <source>Title bar visibility</source>
        <translation>Visibilidad de la barra de título</translation>
    </message>
    <message>
        <source>Set when to show the application top bar; always, only on mouse over, only when the cursor moves or never.</source>
        <translation>Define cuándo se muestra la barra superior de la aplicación: siempre, solo al pasar el mouse, solo cuando se mueve el cursor o nunca.</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Install or uninstall file associations for .brw files for the current user. Provides icons and double click to open functionality for .brw files in the file manager. If previously installed associations are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>Instala o desinstala las asociaciones de archivos .brw para el usuario actual. Proporciona iconos y la apertura con doble clic de los archivos .brw en el administrador de archivos. Si las asociaciones instaladas no funcionan, o quieres que esta versión de Brimlow sea la predeterminada, intenta desinstalar e instalar de nuevo.</translation>
    </message>
    <message>
        <source>File manager thumbnails (.brw)</source>
        <translation>Miniaturas del administrador de archivos (.brw)</translation>
    </message>
    <message>
        <source>Install or uninstall thumbnail support for .brw files from Brimlow 2.0 or newer in the file manager for the current user. If previously installed thumbnails are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>Instala o desinstala, para el usuario actual, las miniaturas de los archivos .brw de Brimlow 2.0 o posterior en el administrador de archivos. Si las miniaturas instaladas no funcionan, o quieres que esta versión de Brimlow sea la predeterminada, intenta desinstalar e instalar de nuevo.</translation>
    </message>
</context>
<context>
    <name>SettingsFooterWidget</name>
    <message>
        <source>Restore to default</source>
        <translation>Restablecer valores predeterminados</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Import settings file.</source>
        <translation>Importar archivo de configuración.</translation>
    </message>
    <message>
        <source>Export current settings.</source>
        <translation>Exportar la configuración actual.</translation>
    </message>
    <message>
        <source>This action can&apos;t be undone, consider exporting a backup first.</source>
        <translation>Esta acción no se puede deshacer; considera exportar primero una copia de seguridad.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Todo</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Importar configuración</translation>
    </message>
    <message>
        <source>Brimlow settings (*.ini)</source>
        <translation>Configuración de Brimlow (*.ini)</translation>
    </message>
    <message>
        <source>Are you sure you want to import the settings from the selected settings file? All your current settings will be lost. Consider exporting your current settings as a backup first.</source>
        <translation>¿Seguro que quieres importar la configuración del archivo seleccionado? Se perderá toda tu configuración actual. Considera exportar primero tu configuración actual como copia de seguridad.</translation>
    </message>
    <message>
        <source>Brimlow settings - %0.ini</source>
        <translation>Brimlow settings - %0.ini</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Exportar configuración</translation>
    </message>
    <message>
        <source>Brimlow Settings (*.ini)</source>
        <translation>Configuración de Brimlow (*.ini)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Import settings warning</source>
        <translation>Aviso de importación de configuración</translation>
    </message>
    <message>
        <source>Import and overwrite</source>
        <translation>Importar y sobrescribir</translation>
    </message>
</context>
<context>
    <name>Slideshow</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Play / Pause</source>
        <translation>Reproducir / Pausa</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>Presentación</translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>Browse for local file</source>
        <translation>Buscar archivo local</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Remove link</source>
        <translation>Quitar vínculo</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>Seleccionar color del texto</translation>
    </message>
    <message>
        <source>Select highlight color</source>
        <translation>Seleccionar color de resaltado</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Tamaño de fuente</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Fuente</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>Seleccionar archivo para vincular</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>Estilo de fuente</translation>
    </message>
    <message>
        <source>TextEdit</source>
        <translation>Editor de texto</translation>
    </message>
</context>
<context>
    <name>Toast</name>
    <message>
        <source>Details</source>
        <translation>Detalles</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Tooltip</source>
        <translation>Información sobre herramientas</translation>
    </message>
</context>
<context>
    <name>TransformCommand</name>
    <message>
        <source>Reached maximum size, please scale down your images.</source>
        <translation>Se alcanzó el tamaño máximo; reduce el tamaño de tus imágenes.</translation>
    </message>
    <message>
        <source>Reached minimum size, please scale up your images.</source>
        <translation>Se alcanzó el tamaño mínimo; aumenta el tamaño de tus imágenes.</translation>
    </message>
</context>
</TS>
