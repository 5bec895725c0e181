<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name></name>
    <message>
        <source>%0</source>
        <translation>%0</translation>
    </message>
    <message>
        <source>The data stream has read corrupt data.</source>
        <translation>Le flux de données a lu des données corrompues.</translation>
    </message>
    <message>
        <source>The data stream has read past the end of the data.</source>
        <translation>Le flux de données a lu au-delà de la fin des données.</translation>
    </message>
    <message>
        <source>The data stream cannot write to the underlying device.</source>
        <translation>Le flux de données ne peut pas écrire sur le périphérique sous-jacent.</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Build: %0</source>
        <translation>Build : %0</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Version %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Changelog&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow is a simple and lightweight image viewer&lt;br /&gt;whose purpose is to display images without any&lt;br /&gt;distractions such as buttons or frames, while still&lt;br /&gt;providing the most common image transformation tools.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licenses&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Version %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Notes de version&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow est une visionneuse d’images simple et légère&lt;br /&gt;qui affiche les images sans aucune distraction,&lt;br /&gt;ni boutons ni cadres, tout en offrant&lt;br /&gt;les outils de transformation d’image les plus courants.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licences&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>Action</name>
    <message>
        <source>Actions</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Pick color update</source>
        <translation>Mise à jour de la pipette</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>Déplacer la fenêtre</translation>
    </message>
    <message>
        <source>Header move window</source>
        <translation>Déplacer la fenêtre par l’en-tête</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>Redimensionner la fenêtre</translation>
    </message>
    <message>
        <source>Cursor update</source>
        <translation>Mise à jour du curseur</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Open context menu</source>
        <translation>Ouvrir le menu contextuel</translation>
    </message>
    <message>
        <source>Context menu condition update</source>
        <translation>Mise à jour de la condition du menu contextuel</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Always on bottom</source>
        <translation>Toujours à l’arrière-plan</translation>
    </message>
    <message>
        <source>Always on top of...</source>
        <translation>Toujours au-dessus de...</translation>
    </message>
    <message>
        <source>More</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>Toggle grid</source>
        <translation>Afficher la grille</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>Aimanter à la grille</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>Pan (while maximized)</source>
        <translation>Panoramique (fenêtre agrandie)</translation>
    </message>
    <message>
        <source>Pan (while locked)</source>
        <translation>Panoramique (verrouillé)</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>Panoramique</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Show color code</source>
        <translation>Afficher le code couleur</translation>
    </message>
    <message>
        <source>Show image coordinates</source>
        <translation>Afficher les coordonnées de l’image</translation>
    </message>
    <message>
        <source>Select items</source>
        <translation>Sélectionner des éléments</translation>
    </message>
    <message>
        <source>Continuous select</source>
        <translation>Ajouter à la sélection</translation>
    </message>
    <message>
        <source>Continuous deselect</source>
        <translation>Retirer de la sélection</translation>
    </message>
    <message>
        <source>Move item</source>
        <translation>Déplacer l’élément</translation>
    </message>
    <message>
        <source>Axis snapped move item</source>
        <translation>Déplacer l’élément sur un axe</translation>
    </message>
    <message>
        <source>Neighbor snapped move item</source>
        <translation>Déplacer l’élément aimanté aux voisins</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Pivoter</translation>
    </message>
    <message>
        <source>Snapped rotate</source>
        <translation>Pivoter par paliers</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Mettre à l’échelle</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>Retourner</translation>
    </message>
    <message>
        <source>Transform gizmo</source>
        <translation>Poignée de transformation</translation>
    </message>
    <message>
        <source>Snapped transform gizmo</source>
        <translation>Poignée de transformation par paliers</translation>
    </message>
    <message>
        <source>Center transform gizmo</source>
        <translation>Poignée de transformation centrée</translation>
    </message>
    <message>
        <source>Individual transform gizmo</source>
        <translation>Poignée de transformation individuelle</translation>
    </message>
    <message>
        <source>Change opacity</source>
        <translation>Modifier l’opacité</translation>
    </message>
    <message>
        <source>Crop selection</source>
        <translation>Rogner la sélection</translation>
    </message>
    <message>
        <source>Pan cropping</source>
        <translation>Déplacer dans le rognage</translation>
    </message>
    <message>
        <source>Zoom cropping</source>
        <translation>Zoomer dans le rognage</translation>
    </message>
    <message>
        <source>Transform gizmo move</source>
        <translation>Déplacer la poignée de transformation</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Focus image</source>
        <translation>Cadrer l’image</translation>
    </message>
    <message>
        <source>Focus canvas</source>
        <translation>Cadrer la toile</translation>
    </message>
    <message>
        <source>Focus next image</source>
        <translation>Cadrer l’image suivante</translation>
    </message>
    <message>
        <source>Focus previous image</source>
        <translation>Cadrer l’image précédente</translation>
    </message>
    <message>
        <source>Reset camera</source>
        <translation>Réinitialiser la caméra</translation>
    </message>
    <message>
        <source>Reset camera zoom</source>
        <translation>Réinitialiser le zoom de la caméra</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>Niveaux de gris</translation>
    </message>
    <message>
        <source>Grayscale canvas</source>
        <translation>Toile en niveaux de gris</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>Dessiner</translation>
    </message>
    <message>
        <source>Crop image</source>
        <translation>Rogner l’image</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Grouper</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>Dégrouper</translation>
    </message>
    <message>
        <source>Parent items</source>
        <translation>Rattacher les éléments</translation>
    </message>
    <message>
        <source>Optimize</source>
        <translation>Optimiser</translation>
    </message>
    <message>
        <source>Optimize canvas</source>
        <translation>Optimiser la toile</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>Effacer la sélection</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Arrange optimal</source>
        <translation>Disposer de façon optimale</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>Par nom</translation>
    </message>
    <message>
        <source>Arrange by name</source>
        <translation>Disposer par nom</translation>
    </message>
    <message>
        <source>By path</source>
        <translation>Par chemin</translation>
    </message>
    <message>
        <source>Arrange by path</source>
        <translation>Disposer par chemin</translation>
    </message>
    <message>
        <source>By order</source>
        <translation>Par ordre</translation>
    </message>
    <message>
        <source>Arrange by order</source>
        <translation>Disposer par ordre</translation>
    </message>
    <message>
        <source>By addition</source>
        <translation>Par ajout</translation>
    </message>
    <message>
        <source>Arrange by addition</source>
        <translation>Disposer par ajout</translation>
    </message>
    <message>
        <source>Randomly</source>
        <translation>Au hasard</translation>
    </message>
    <message>
        <source>Arrange randomly</source>
        <translation>Disposer au hasard</translation>
    </message>
    <message>
        <source>Pack all and optimize</source>
        <translation>Tout regrouper et optimiser</translation>
    </message>
    <message>
        <source>Flip image horizontally</source>
        <translation>Retourner l’image horizontalement</translation>
    </message>
    <message>
        <source>Flip image vertically</source>
        <translation>Retourner l’image verticalement</translation>
    </message>
    <message>
        <source>Reset cropping</source>
        <translation>Réinitialiser le rognage</translation>
    </message>
    <message>
        <source>Reset transform</source>
        <translation>Réinitialiser la transformation</translation>
    </message>
    <message>
        <source>Toggle bilinear sampling</source>
        <translation>Activer/désactiver le filtrage bilinéaire</translation>
    </message>
    <message>
        <source>Toggle grayscale</source>
        <translation>Activer/désactiver les niveaux de gris</translation>
    </message>
    <message>
        <source>Toggle locked</source>
        <translation>Verrouiller/déverrouiller</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Send to back</source>
        <translation>Mettre à l’arrière-plan</translation>
    </message>
    <message>
        <source>Send to front</source>
        <translation>Mettre au premier plan</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Haut</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>Aligner en haut</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Bas</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>Aligner en bas</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Empiler</translation>
    </message>
    <message>
        <source>Distribute horizontal</source>
        <translation>Répartir horizontalement</translation>
    </message>
    <message>
        <source>Distribute vertical</source>
        <translation>Répartir verticalement</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Normalize height</source>
        <translation>Uniformiser la hauteur</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Normalize width</source>
        <translation>Uniformiser la largeur</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Normalize size</source>
        <translation>Uniformiser la taille</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Surface</translation>
    </message>
    <message>
        <source>Normalize area</source>
        <translation>Uniformiser la surface</translation>
    </message>
    <message>
        <source>Normalize scale</source>
        <translation>Uniformiser l’échelle</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>Edit item</source>
        <translation>Modifier l’élément</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>Tout sélectionner</translation>
    </message>
    <message>
        <source>Open source</source>
        <translation>Ouvrir la source</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>Diaporama</translation>
    </message>
    <message>
        <source>Slideshow selection</source>
        <translation>Diaporama de la sélection</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the Brimlow window is maximized and the &apos;Lock window while maximized&apos; setting is set.</source>
        <translation>Comme Panoramique, mais actif uniquement quand la fenêtre de Brimlow est agrandie et que le paramètre « Verrouiller la fenêtre agrandie » est activé.</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the canvas is locked.</source>
        <translation>Comme Panoramique, mais actif uniquement quand la toile est verrouillée.</translation>
    </message>
    <message>
        <source>Move around inside the canvas area by holding down the shortcut buttons while moving the cursor.</source>
        <translation>Déplacez-vous dans la toile en maintenant les touches du raccourci tout en bougeant le curseur.</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag the cursor left or right to zoom in and out inside the canvas.</source>
        <translation>Maintenez les touches du raccourci et faites glisser le curseur vers la gauche ou la droite pour zoomer dans la toile.</translation>
    </message>
    <message>
        <source>Press and hold down the shortcut buttons anywhere in the Brimlow window to pick the color. RGB, HSV and HEX values will be shown in the info window and can be copied. When picking colors from an image inside Brimlow the image&apos;s opacity will be ignored.</source>
        <translation>Maintenez les touches du raccourci n’importe où dans la fenêtre de Brimlow pour prélever la couleur. Les valeurs RGB, HSV et HEX s’affichent dans la fenêtre d’informations et peuvent être copiées. Lors du prélèvement dans une image de Brimlow, l’opacité de l’image est ignorée.</translation>
    </message>
    <message>
        <source>Get info about the X and Y pixel coordinates in an image. 0, 0 is in the top left corner.</source>
        <translation>Affiche les coordonnées X et Y des pixels d’une image. 0, 0 correspond au coin supérieur gauche.</translation>
    </message>
    <message>
        <source>Deselect all items other than the item under the mouse cursor or the items inside a dragged out rectangle.</source>
        <translation>Désélectionne tous les éléments sauf celui sous le curseur ou ceux à l’intérieur du rectangle tracé.</translation>
    </message>
    <message>
        <source>Add the item under the mouse cursor or all items inside a dragged out rectangle to the current selection.</source>
        <translation>Ajoute l’élément sous le curseur ou tous les éléments du rectangle tracé à la sélection actuelle.</translation>
    </message>
    <message>
        <source>Remove the item under the mouse cursor or all items inside a dragged out rectangle from the current selection.</source>
        <translation>Retire l’élément sous le curseur ou tous les éléments du rectangle tracé de la sélection actuelle.</translation>
    </message>
    <message>
        <source>Move the selected items by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>Déplacez les éléments sélectionnés en maintenant les touches du raccourci tout en bougeant le curseur dans la direction voulue.</translation>
    </message>
    <message>
        <source>Constrain images to move in straight lines.</source>
        <translation>Contraint le déplacement des images en ligne droite.</translation>
    </message>
    <message>
        <source>Snap move images to the closest edges of other items.</source>
        <translation>Aimante les images déplacées aux bords les plus proches des autres éléments.</translation>
    </message>
    <message>
        <source>Resize an image or note, non-destructively. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>Redimensionne une image ou une note sans la modifier. Tirez l’image vers la gauche ou la droite en maintenant les touches du raccourci.</translation>
    </message>
    <message>
        <source>Rotate the selected items around the selection center by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>Faites pivoter les éléments sélectionnés autour du centre de la sélection en maintenant les touches du raccourci tout en bougeant le curseur dans la direction voulue.</translation>
    </message>
    <message>
        <source>Rotate the selected items to the nearest 45 degrees by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>Faites pivoter les éléments sélectionnés par paliers de 45 degrés en maintenant les touches du raccourci tout en bougeant le curseur dans la direction voulue.</translation>
    </message>
    <message>
        <source>Flip images manually by holding the shortcut buttons and dragging the cursor in the direction you want to flip them.</source>
        <translation>Retournez les images à la main en maintenant les touches du raccourci et en faisant glisser le curseur dans la direction du retournement.</translation>
    </message>
    <message>
        <source>Adjust the opacity of the selected image. Hold the shortcut buttons and drag the cursor left or right to decrease or increase opacity.</source>
        <translation>Règle l’opacité de l’image sélectionnée. Maintenez les touches du raccourci et faites glisser le curseur vers la gauche ou la droite pour diminuer ou augmenter l’opacité.</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag out a rectangle with the cursor to crop inside the selection. The cropping is non-destructive.</source>
        <translation>Maintenez les touches du raccourci et tracez un rectangle avec le curseur pour rogner à l’intérieur. Le rognage ne modifie pas l’image.</translation>
    </message>
    <message>
        <source>Move the image around inside the cropping area by holding down the shortcut buttons and then dragging the image around.</source>
        <translation>Déplacez l’image dans la zone de rognage en maintenant les touches du raccourci et en faisant glisser l’image.</translation>
    </message>
    <message>
        <source>Zoom in and out inside the cropped area. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>Zoomez dans la zone rognée. Tirez l’image vers la gauche ou la droite en maintenant les touches du raccourci.</translation>
    </message>
    <message>
        <source>Zoom in on selected images. Repeat to go back to previous view.</source>
        <translation>Zoome sur les images sélectionnées. Recommencez pour revenir à la vue précédente.</translation>
    </message>
    <message>
        <source>Adjust the view so the full canvas is visible.</source>
        <translation>Ajuste la vue pour que toute la toile soit visible.</translation>
    </message>
    <message>
        <source>Step to the next image in the order of the hierarchy.</source>
        <translation>Passe à l’image suivante dans l’ordre de la hiérarchie.</translation>
    </message>
    <message>
        <source>Step to the previous image in the order of the hierarchy.</source>
        <translation>Passe à l’image précédente dans l’ordre de la hiérarchie.</translation>
    </message>
    <message>
        <source>The camera will be reset to the default position (0, 0) in the window.</source>
        <translation>La caméra revient à sa position par défaut (0, 0) dans la fenêtre.</translation>
    </message>
    <message>
        <source>The view zoom will be reset to 100%.</source>
        <translation>Le zoom de la vue revient à 100%.</translation>
    </message>
    <message>
        <source>Turn everything on the canvas into grayscale.</source>
        <translation>Affiche tout le contenu de la toile en niveaux de gris.</translation>
    </message>
    <message>
        <source>Zoom into the canvas by 10%.</source>
        <translation>Zoome de 10% dans la toile.</translation>
    </message>
    <message>
        <source>Zoom out from the canvas by 10%.</source>
        <translation>Dézoome de 10% dans la toile.</translation>
    </message>
    <message>
        <source>Create a note for writing text. Move, rotate and resize like images.</source>
        <translation>Crée une note pour écrire du texte. Elle se déplace, pivote et se redimensionne comme une image.</translation>
    </message>
    <message>
        <source>Draw simple lines with a pen tool.</source>
        <translation>Dessine des traits simples avec un stylo.</translation>
    </message>
    <message>
        <source>Group the selected items.</source>
        <translation>Groupe les éléments sélectionnés.</translation>
    </message>
    <message>
        <source>Ungroup the selected items.</source>
        <translation>Dégroupe les éléments sélectionnés.</translation>
    </message>
    <message>
        <source>Parent the selected items to the first selected item.</source>
        <translation>Rattache les éléments sélectionnés au premier élément sélectionné.</translation>
    </message>
    <message>
        <source>Fit the canvas snugly around all the images on the board.</source>
        <translation>Ajuste la toile au plus près de toutes les images du tableau.</translation>
    </message>
    <message>
        <source>Deselect all selected images.</source>
        <translation>Désélectionne toutes les images sélectionnées.</translation>
    </message>
    <message>
        <source>Brimlow will try to pack everything to fit the current window size.</source>
        <translation>Brimlow tente de tout disposer pour tenir dans la taille actuelle de la fenêtre.</translation>
    </message>
    <message>
        <source>Arrange by name. Unnamed images will be ordered by file name.</source>
        <translation>Dispose par nom. Les images sans nom sont triées par nom de fichier.</translation>
    </message>
    <message>
        <source>Arrange by file path.</source>
        <translation>Dispose par chemin de fichier.</translation>
    </message>
    <message>
        <source>Arrange by hierarchy order.</source>
        <translation>Dispose selon l’ordre de la hiérarchie.</translation>
    </message>
    <message>
        <source>Arrange by order of time added to the scene.</source>
        <translation>Dispose selon l’ordre d’ajout à la scène.</translation>
    </message>
    <message>
        <source>Arrange selected items randomly.</source>
        <translation>Dispose les éléments sélectionnés au hasard.</translation>
    </message>
    <message>
        <source>Arrange all images for optimal space and then runs Optimize on the canvas.</source>
        <translation>Dispose toutes les images pour un encombrement optimal, puis optimise la toile.</translation>
    </message>
    <message>
        <source>Flip selection horizontally.</source>
        <translation>Retourne la sélection horizontalement.</translation>
    </message>
    <message>
        <source>Flip selection vertically.</source>
        <translation>Retourne la sélection verticalement.</translation>
    </message>
    <message>
        <source>Reset the cropping and restore the image to its original shape and size.</source>
        <translation>Annule le rognage et rend à l’image sa forme et sa taille d’origine.</translation>
    </message>
    <message>
        <source>Reset the size and rotation of an image.</source>
        <translation>Réinitialise la taille et la rotation d’une image.</translation>
    </message>
    <message>
        <source>Switch pixel interpolation of selected images between nearest neighbor and bilinear filtering. Useful for displaying pixel art.</source>
        <translation>Bascule l’interpolation des pixels des images sélectionnées entre le plus proche voisin et le filtrage bilinéaire. Utile pour afficher du pixel art.</translation>
    </message>
    <message>
        <source>Make the selected images grayscale.</source>
        <translation>Affiche les images sélectionnées en niveaux de gris.</translation>
    </message>
    <message>
        <source>Lock or unlock the selected items. Locked items can&apos;t be selected for manipulation in the view but can be selected through the hierarchy.</source>
        <translation>Verrouille ou déverrouille les éléments sélectionnés. Les éléments verrouillés ne peuvent pas être sélectionnés pour être manipulés dans la vue, mais peuvent l’être depuis la hiérarchie.</translation>
    </message>
    <message>
        <source>Read or edit a comment on the selected item.</source>
        <translation>Lire ou modifier le commentaire de l’élément sélectionné.</translation>
    </message>
    <message>
        <source>Place selection under everything else.</source>
        <translation>Place la sélection sous tout le reste.</translation>
    </message>
    <message>
        <source>Place selection on top of everything else.</source>
        <translation>Place la sélection au-dessus de tout le reste.</translation>
    </message>
    <message>
        <source>Delete selected images from the scene.</source>
        <translation>Supprime les images sélectionnées de la scène.</translation>
    </message>
    <message>
        <source>Push selected images to the left.</source>
        <translation>Pousse les images sélectionnées vers la gauche.</translation>
    </message>
    <message>
        <source>Push selected images to the right.</source>
        <translation>Pousse les images sélectionnées vers la droite.</translation>
    </message>
    <message>
        <source>Push selected images to the top.</source>
        <translation>Pousse les images sélectionnées vers le haut.</translation>
    </message>
    <message>
        <source>Push selected images to the bottom.</source>
        <translation>Pousse les images sélectionnées vers le bas.</translation>
    </message>
    <message>
        <source>Stack selected images on top of each other in a pile in order of layering in the scene.</source>
        <translation>Empile les images sélectionnées les unes sur les autres selon leur ordre de superposition dans la scène.</translation>
    </message>
    <message>
        <source>Place out selected objects in a horizontal row.</source>
        <translation>Dispose les objets sélectionnés sur une ligne horizontale.</translation>
    </message>
    <message>
        <source>Place out selected objects in a vertical row.</source>
        <translation>Dispose les objets sélectionnés sur une colonne verticale.</translation>
    </message>
    <message>
        <source>Resize selection to all have the same height, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>Donne à toute la sélection la même hauteur, d’après la source de taille choisie (moyenne des images sélectionnées ou première image sélectionnée).</translation>
    </message>
    <message>
        <source>Resize selection to all have the same width, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>Donne à toute la sélection la même largeur, d’après la source de taille choisie (moyenne des images sélectionnées ou première image sélectionnée).</translation>
    </message>
    <message>
        <source>Resize all selected items so their largest sides have the same size, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>Redimensionne tous les éléments sélectionnés pour que leur plus grand côté ait la même taille, d’après la source de taille choisie (moyenne des images sélectionnées ou première image sélectionnée).</translation>
    </message>
    <message>
        <source>Resize selection to all have the same area, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>Donne à toute la sélection la même surface, d’après la source de taille choisie (moyenne des images sélectionnées ou première image sélectionnée).</translation>
    </message>
    <message>
        <source>Resize selection to all have the same scale, based on the average scale proportionate to the scene of the selected size source (average of all selected images or the first selected image).</source>
        <translation>Donne à toute la sélection la même échelle, d’après l’échelle moyenne rapportée à la scène de la source de taille choisie (moyenne des images sélectionnées ou première image sélectionnée).</translation>
    </message>
    <message>
        <source>Start editing a selected item, such as a note or drawing.</source>
        <translation>Commence la modification d’un élément sélectionné, comme une note ou un dessin.</translation>
    </message>
    <message>
        <source>Select everything in the scene.</source>
        <translation>Sélectionne tout le contenu de la scène.</translation>
    </message>
    <message>
        <source>Open the original location of an image, either locally on the computer or in the web browser.</source>
        <translation>Ouvre l’emplacement d’origine d’une image, sur l’ordinateur ou dans le navigateur web.</translation>
    </message>
    <message>
        <source>Focus on an image in the selection for 10s (by default, can be changed in settings) before automatically moving to the next in line.</source>
        <translation>Cadre une image de la sélection pendant 10 s (par défaut, modifiable dans les paramètres) avant de passer automatiquement à la suivante.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>Palette de commandes</translation>
    </message>
    <message>
        <source>Show the command palette where you can search for and run all available commands.</source>
        <translation>Affiche la palette de commandes pour rechercher et exécuter toutes les commandes disponibles.</translation>
    </message>
    <message>
        <source>Cancel progress</source>
        <translation>Annuler la progression</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Open the help dialog.</source>
        <translation>Ouvre la fenêtre d’aide.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Hierarchy</source>
        <translation>Hiérarchie</translation>
    </message>
    <message>
        <source>Show all items in the scene in a tree view.</source>
        <translation>Affiche tous les éléments de la scène dans une arborescence.</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Rétablir</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>Transparent à la souris</translation>
    </message>
    <message>
        <source>Makes mouse clicks pass through Brimlow onto the application below. Together with Always on Top and setting Brimlow to semi-transparent this can, for example, be used to trace an image from Brimlow onto a painting program. To exit this mode, make sure Brimlow has focus by clicking on it in the taskbar/dock before using the shortcut.</source>
        <translation>Les clics de souris traversent Brimlow vers l’application en dessous. Combiné à Toujours au premier plan et à une fenêtre semi-transparente, cela permet par exemple de décalquer une image de Brimlow dans un logiciel de peinture. Pour quitter ce mode, donnez le focus à Brimlow en cliquant dessus dans la barre des tâches/le dock avant d’utiliser le raccourci.</translation>
    </message>
    <message>
        <source>Overlay selection</source>
        <translation>Superposer la sélection</translation>
    </message>
    <message>
        <source>Every image will get an individual window and can be moved around separately. The background will be gone and the images will float on their own.</source>
        <translation>Chaque image obtient sa propre fenêtre et peut être déplacée séparément. L’arrière-plan disparaît et les images flottent seules.</translation>
    </message>
    <message>
        <source>Resize to selection</source>
        <translation>Ajuster à la sélection</translation>
    </message>
    <message>
        <source>Resize the Brimlow window to fit selected images. If nothing is selected, resizes the Brimlow window to fit all images in the scene.</source>
        <translation>Redimensionne la fenêtre de Brimlow pour contenir les images sélectionnées. Si rien n’est sélectionné, elle contient toutes les images de la scène.</translation>
    </message>
    <message>
        <source>Lock window</source>
        <translation>Verrouiller la fenêtre</translation>
    </message>
    <message>
        <source>Lock the Brimlow window in place so it cannot be accidentally moved.</source>
        <translation>Verrouille la fenêtre de Brimlow pour éviter de la déplacer par accident.</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>Nouvelle fenêtre</translation>
    </message>
    <message>
        <source>Open a new Brimlow window.</source>
        <translation>Ouvre une nouvelle fenêtre de Brimlow.</translation>
    </message>
    <message>
        <source>Lock canvas</source>
        <translation>Verrouiller la toile</translation>
    </message>
    <message>
        <source>Lock everything on the canvas so items cannot be interacted with. Great when you don&apos;t want to accidentally move things around.</source>
        <translation>Verrouille tout le contenu de la toile pour empêcher toute interaction. Idéal pour ne rien déplacer par accident.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save the changes in your current file. Opens the Save as dialog if your scene isn&apos;t saved yet.</source>
        <translation>Enregistre les modifications du fichier actuel. Ouvre la fenêtre Enregistrer sous si la scène n’a pas encore été enregistrée.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>Save your scene as a .brw file.</source>
        <translation>Enregistre la scène dans un fichier .brw.</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scène</translation>
    </message>
    <message>
        <source>Export the canvas area as a single image to the chosen location.</source>
        <translation>Exporte la zone de la toile en une seule image à l’emplacement choisi.</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>Exporter la scène</translation>
    </message>
    <message>
        <source>Selected as scene</source>
        <translation>Sélection en scène</translation>
    </message>
    <message>
        <source>Export the selected images as a single image to the chosen location.</source>
        <translation>Exporte les images sélectionnées en une seule image à l’emplacement choisi.</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>Exporter la sélection en scène</translation>
    </message>
    <message>
        <source>All images</source>
        <translation>Toutes les images</translation>
    </message>
    <message>
        <source>Export all images as separate images to the chosen location.</source>
        <translation>Exporte toutes les images séparément à l’emplacement choisi.</translation>
    </message>
    <message>
        <source>Export all images</source>
        <translation>Exporter toutes les images</translation>
    </message>
    <message>
        <source>Selected images</source>
        <translation>Images sélectionnées</translation>
    </message>
    <message>
        <source>Export selected images as separate images to the chosen location.</source>
        <translation>Exporte les images sélectionnées séparément à l’emplacement choisi.</translation>
    </message>
    <message>
        <source>Export selected images</source>
        <translation>Exporter les images sélectionnées</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Browse the computer and navigate to a previously saved Brimlow file to open it.</source>
        <translation>Parcourez l’ordinateur jusqu’à un fichier Brimlow enregistré pour l’ouvrir.</translation>
    </message>
    <message>
        <source>Open scene location</source>
        <translation>Ouvrir l’emplacement de la scène</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>Ouvrir des images</translation>
    </message>
    <message>
        <source>Browse to import images from your computer.</source>
        <translation>Parcourez l’ordinateur pour importer des images.</translation>
    </message>
    <message>
        <source>New scene</source>
        <translation>Nouvelle scène</translation>
    </message>
    <message>
        <source>Reset the Brimlow canvas and clear any images. If there are images in the scene, an unsaved scene warning will pop up.</source>
        <translation>Réinitialise la toile de Brimlow et retire toutes les images. Si la scène contient des images, un avertissement de scène non enregistrée s’affiche.</translation>
    </message>
    <message>
        <source>Increase application opacity</source>
        <translation>Augmenter l’opacité de l’application</translation>
    </message>
    <message>
        <source>Increase the transparency of the whole Brimlow application.</source>
        <translation>Réduit la transparence de toute l’application Brimlow.</translation>
    </message>
    <message>
        <source>Decrease application opacity</source>
        <translation>Diminuer l’opacité de l’application</translation>
    </message>
    <message>
        <source>Decrease the transparency of the whole Brimlow application.</source>
        <translation>Augmente la transparence de toute l’application Brimlow.</translation>
    </message>
    <message>
        <source>Simulate crash</source>
        <translation>Simuler un plantage</translation>
    </message>
    <message>
        <source>Simulate assert</source>
        <translation>Simuler une assertion</translation>
    </message>
    <message>
        <source>Brimlow will go fullscreen. Toggle off or move the window to go back to windowed mode.</source>
        <translation>Brimlow passe en plein écran. Désactivez-le ou déplacez la fenêtre pour revenir en mode fenêtré.</translation>
    </message>
    <message>
        <source>Minimize window to taskbar/dock. Click the icon in the taskbar/dock to restore the Brimlow window.</source>
        <translation>Réduit la fenêtre dans la barre des tâches/le dock. Cliquez sur l’icône dans la barre des tâches/le dock pour restaurer la fenêtre de Brimlow.</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will always stay on top of all other windows. Great for saving screen space!</source>
        <translation>Une fois activé, la fenêtre de Brimlow reste toujours au-dessus des autres fenêtres. Idéal pour gagner de la place à l’écran !</translation>
    </message>
    <message>
        <source>Enable to make Brimlow show on top of a single application of your choice.</source>
        <translation>Affiche Brimlow au-dessus d’une seule application de votre choix.</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will stay below every other window.</source>
        <translation>Une fois activé, la fenêtre de Brimlow reste sous toutes les autres fenêtres.</translation>
    </message>
    <message>
        <source>Exit the Brimlow application.</source>
        <translation>Quitte l’application Brimlow.</translation>
    </message>
    <message>
        <source>Press the shortcut buttons to open the menu containing all the tools.</source>
        <translation>Appuyez sur les touches du raccourci pour ouvrir le menu contenant tous les outils.</translation>
    </message>
    <message>
        <source>Move the Brimlow window by pressing the shortcut buttons while moving the cursor.</source>
        <translation>Déplacez la fenêtre de Brimlow en appuyant sur les touches du raccourci tout en bougeant le curseur.</translation>
    </message>
    <message>
        <source>Grab a corner or side of the Brimlow window to resize the Brimlow window.</source>
        <translation>Saisissez un coin ou un bord de la fenêtre de Brimlow pour la redimensionner.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Toile</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>Disposer</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>Aligner</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>Uniformiser</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Copy text formatting</source>
        <translation>Copier la mise en forme</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Paste without formatting</source>
        <translation>Coller sans mise en forme</translation>
    </message>
    <message>
        <source>Paste text formatting</source>
        <translation>Coller la mise en forme</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>Stylo</translation>
    </message>
    <message>
        <source>Select pen tool</source>
        <translation>Choisir l’outil stylo</translation>
    </message>
    <message>
        <source>Line tool</source>
        <translation>Outil ligne</translation>
    </message>
    <message>
        <source>Select line tool</source>
        <translation>Choisir l’outil ligne</translation>
    </message>
    <message>
        <source>Ellipse tool</source>
        <translation>Outil ellipse</translation>
    </message>
    <message>
        <source>Select ellipse tool</source>
        <translation>Choisir l’outil ellipse</translation>
    </message>
    <message>
        <source>Rectangle tool</source>
        <translation>Outil rectangle</translation>
    </message>
    <message>
        <source>Select rectangle tool</source>
        <translation>Choisir l’outil rectangle</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>Gomme</translation>
    </message>
    <message>
        <source>Select eraser tool</source>
        <translation>Choisir la gomme</translation>
    </message>
    <message>
        <source>Pen color</source>
        <translation>Couleur du stylo</translation>
    </message>
    <message>
        <source>Pen width large</source>
        <translation>Trait épais</translation>
    </message>
    <message>
        <source>Pen width medium</source>
        <translation>Trait moyen</translation>
    </message>
    <message>
        <source>Pen width small</source>
        <translation>Trait fin</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>Plein</translation>
    </message>
    <message>
        <source>Pen style solid</source>
        <translation>Style de trait plein</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>Pointillé</translation>
    </message>
    <message>
        <source>Pen style dotted</source>
        <translation>Style de trait pointillé</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>Flèche</translation>
    </message>
    <message>
        <source>Pen style arrow</source>
        <translation>Style de trait flèche</translation>
    </message>
    <message>
        <source>Cancel drawing</source>
        <translation>Annuler le dessin</translation>
    </message>
    <message>
        <source>Finish drawing shape</source>
        <translation>Terminer la forme</translation>
    </message>
    <message>
        <source>Finish editing note</source>
        <translation>Terminer la modification de la note</translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation>Ouvrir un fichier récent</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>Retirer des fichiers récents</translation>
    </message>
    <message>
        <source>Recent files settings</source>
        <translation>Paramètres des fichiers récents</translation>
    </message>
    <message>
        <source>Unlock item</source>
        <translation>Déverrouiller l’élément</translation>
    </message>
    <message>
        <source>Copy the current selection.</source>
        <translation>Copie la sélection actuelle.</translation>
    </message>
    <message>
        <source>Copy as file</source>
        <translation>Copier en tant que fichier</translation>
    </message>
    <message>
        <source>Copy the current selection as a temporary PNG file for pasting into file-only applications, for example a file browser.</source>
        <translation>Copie la sélection actuelle dans un fichier PNG temporaire, à coller dans les applications qui n’acceptent que des fichiers, par exemple un gestionnaire de fichiers.</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Duplicate the current selection.</source>
        <translation>Duplique la sélection actuelle.</translation>
    </message>
    <message>
        <source>Cut out the current selection.</source>
        <translation>Coupe la sélection actuelle.</translation>
    </message>
    <message>
        <source>Open most recent</source>
        <translation>Ouvrir le plus récent</translation>
    </message>
    <message>
        <source>Open the most recently opened Brimlow file.</source>
        <translation>Ouvre le dernier fichier Brimlow ouvert.</translation>
    </message>
    <message>
        <source>Manage images</source>
        <translation>Gérer les images</translation>
    </message>
    <message>
        <source>Batch modify image resolution, image sizes, formats and the location of image data.</source>
        <translation>Modifie par lot la résolution, la taille, le format et l’emplacement des données des images.</translation>
    </message>
    <message>
        <source>Relink missing images</source>
        <translation>Relier les images manquantes</translation>
    </message>
    <message>
        <source>If Embed local images is disabled and images cannot be found on disk, a question mark will be displayed instead of the images. If images are moved or renamed, they can be relinked. Use this shortcut or double-click on an image to choose the new sources.</source>
        <translation>Si l’incorporation des images locales est désactivée et que des images sont introuvables sur le disque, un point d’interrogation s’affiche à leur place. Si des images ont été déplacées ou renommées, elles peuvent être reliées. Utilisez ce raccourci ou double-cliquez sur une image pour choisir ses nouvelles sources.</translation>
    </message>
    <message>
        <source>Replace image</source>
        <translation>Remplacer l’image</translation>
    </message>
    <message>
        <source>Replace a single image with another one selected from disk.</source>
        <translation>Remplace une image par une autre choisie sur le disque.</translation>
    </message>
    <message>
        <source>Grid none</source>
        <translation>Aucune grille</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>Grille de lignes</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Grid dots</source>
        <translation>Grille de points</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Preset %0</source>
        <translation>Préréglage %0</translation>
    </message>
    <message>
        <source>Activate the color preset &apos;%0&apos; on the color settings page.</source>
        <translation>Active le préréglage de couleurs « %0 » de la page des couleurs des paramètres.</translation>
    </message>
    <message>
        <source>Title bar settings</source>
        <translation>Paramètres de la barre de titre</translation>
    </message>
    <message>
        <source>%0 settings</source>
        <translation>Paramètres : %0</translation>
    </message>
    <message>
        <source>Open the %0 tab in the settings menu.</source>
        <translation>Ouvre l’onglet %0 des paramètres.</translation>
    </message>
    <message>
        <source>Show add popup menu</source>
        <translation>Afficher le menu d’ajout</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>Ajouter une note</translation>
    </message>
    <message>
        <source>Set opacity %0%</source>
        <translation>Opacité %0%</translation>
    </message>
    <message>
        <source>%0%</source>
        <translation>%0%</translation>
    </message>
    <message>
        <source>Show opacity popup menu</source>
        <translation>Afficher le menu d’opacité</translation>
    </message>
    <message>
        <source>Show organize menu</source>
        <translation>Afficher le menu d’organisation</translation>
    </message>
    <message>
        <source>Show misc popup menu</source>
        <translation>Afficher le menu divers</translation>
    </message>
    <message>
        <source>Show lock popup menu</source>
        <translation>Afficher le menu de verrouillage</translation>
    </message>
    <message>
        <source>Enable to use the gizmo to crop the selected image. Hold %0 to lock the current aspect ratio, or %0 + %1 to lock it to a square.</source>
        <translation>Activez pour rogner l’image sélectionnée avec la poignée. Maintenez %0 pour conserver les proportions actuelles, ou %0 + %1 pour les fixer à un carré.</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>Afficher dans le gestionnaire de fichiers</translation>
    </message>
    <message>
        <source>Shows the currently loaded scene in the file manager.</source>
        <translation>Affiche la scène chargée dans le gestionnaire de fichiers.</translation>
    </message>
</context>
<context>
    <name>AutoOptimizeRulesDialog</name>
    <message>
        <source>Rules</source>
        <translation>Règles</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>Ajouter une règle</translation>
    </message>
    <message>
        <source>Delete all rules</source>
        <translation>Supprimer toutes les règles</translation>
    </message>
    <message>
        <source>&lt;p&gt;Configure rules to apply optimizations to imported images. Select a rule, its limit, and an action to take when the limit is exceeded.&lt;/p&gt;&lt;p&gt;Available actions:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Downscale&lt;/strong&gt;: When imported, an image will be scaled down to the given size. The original image will be stored in the save file. This reduces runtime resource use, but can increase loading times.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Convert&lt;/strong&gt;: If the given limit is exceeded, the image will be converted to either JPG or PNG depending on if it has an alpha channel. This saves disk space and reduces loading times if the original images are large. Combine with size limits to apply downscaling to the stored image data, reducing resource usage further. &lt;strong&gt;Does not apply to linked images.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Ask&lt;/strong&gt;: Display a prompt that asks to convert the imported image if it exceeds the given limit.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Available rules:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Width/Height/Area&lt;/strong&gt;:If the imported image exceeds the given limit, it will be downscaled to that limit, preserving its aspect ratio. If the action following the rule is set to Downscale, the original image, in its original size, will be stored in the save file.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;File size&lt;/strong&gt;: Converts the image to JPG or PNG if it exceeds the given file size limit.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Format&lt;/strong&gt;: A comma-separated list of format extensions that should always be converted to JPG or PNG on import. Use &apos;*&apos; to convert all formats.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;Configurez des règles pour optimiser les images importées. Choisissez une règle, sa limite et l’action à effectuer quand la limite est dépassée.&lt;/p&gt;&lt;p&gt;Actions disponibles :&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Réduire&lt;/strong&gt; : à l’import, l’image est réduite à la taille indiquée. L’image d’origine est conservée dans le fichier de sauvegarde. Cela réduit les ressources utilisées, mais peut allonger le chargement.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Convertir&lt;/strong&gt; : si la limite est dépassée, l’image est convertie en JPG ou en PNG selon qu’elle a ou non un canal alpha. Cela économise de l’espace disque et accélère le chargement si les images d’origine sont volumineuses. Combinez avec des limites de taille pour réduire aussi les données d’image conservées et diminuer encore les ressources utilisées. &lt;strong&gt;Ne s’applique pas aux images liées.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Demander&lt;/strong&gt; : propose de convertir l’image importée si elle dépasse la limite indiquée.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Règles disponibles :&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Largeur/Hauteur/Surface&lt;/strong&gt; : si l’image importée dépasse la limite indiquée, elle est réduite à cette limite en conservant ses proportions. Si l’action qui suit la règle est Réduire, l’image d’origine, à sa taille d’origine, est conservée dans le fichier de sauvegarde.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Taille du fichier&lt;/strong&gt; : convertit l’image en JPG ou en PNG si elle dépasse la taille de fichier indiquée.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Format&lt;/strong&gt; : liste d’extensions de formats, séparées par des virgules, à toujours convertir en JPG ou en PNG à l’import. Utilisez &apos;*&apos; pour convertir tous les formats.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>If</source>
        <translation>Si</translation>
    </message>
    <message>
        <source>then</source>
        <translation>alors</translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation>Supprimer la règle</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected rule?</source>
        <translation>Voulez-vous vraiment supprimer la règle sélectionnée ?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all rules?</source>
        <translation>Voulez-vous vraiment supprimer toutes les règles ?</translation>
    </message>
    <message>
        <source>This will overwrite any previously configured custom auto optimize rules.&lt;br&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>Cela remplacera les règles d’optimisation automatique personnalisées déjà configurées.&lt;br&gt;&lt;br&gt;Voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>Appliquer ce choix à toute la file</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>Mémoriser ce choix pour les prochains fichiers</translation>
    </message>
    <message>
        <source>%0 exceeds the set auto optimize limits, optimize to apply the following changes:</source>
        <translation>%0 dépasse les limites d’optimisation automatique ; optimisez pour appliquer les changements suivants :</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation>Dimensions :</translation>
    </message>
    <message>
        <source>By converting, the original image data is not saved in the save file.</source>
        <translation>Après conversion, les données d’image d’origine ne sont pas conservées dans le fichier de sauvegarde.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Delete rule warning</source>
        <translation>Avertissement de suppression de règle</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Delete rules warning</source>
        <translation>Avertissement de suppression des règles</translation>
    </message>
    <message>
        <source>Overwrite auto optimize rules</source>
        <translation>Remplacer les règles d’optimisation automatique</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Image exceeds auto optimize limit</source>
        <translation>L’image dépasse la limite d’optimisation automatique</translation>
    </message>
    <message>
        <source>Optimize image</source>
        <translation>Optimiser l’image</translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation>Garder l’original</translation>
    </message>
</context>
<context>
    <name>AutoSaveRecoveryDialog</name>
    <message>
        <source>Unknown (Locked) %0 (%1)</source>
        <translation>Inconnu (verrouillé) %0 (%1)</translation>
    </message>
    <message>
        <source>This autosave is not available to read/write:</source>
        <translation>Cette sauvegarde automatique n’est pas accessible en lecture/écriture :</translation>
    </message>
    <message>
        <source>Unknown (Corrupt) %0 (%1)</source>
        <translation>Inconnu (corrompu) %0 (%1)</translation>
    </message>
    <message>
        <source>This autosave contains errors:</source>
        <translation>Cette sauvegarde automatique contient des erreurs :</translation>
    </message>
    <message>
        <source>This autosave is older than the existing save file.</source>
        <translation>Cette sauvegarde automatique est plus ancienne que le fichier enregistré existant.</translation>
    </message>
    <message>
        <source>Unsaved %0 (%1)</source>
        <translation>Non enregistré %0 (%1)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>The following files can be recovered from the autosave folder. Restore or discard them.</source>
        <translation>Les fichiers suivants peuvent être récupérés depuis le dossier des sauvegardes automatiques. Restaurez-les ou abandonnez-les.</translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation>Tout abandonner</translation>
    </message>
    <message>
        <source>The following file can be recovered from the autosave folder. Restore or discard it.</source>
        <translation>Le fichier suivant peut être récupéré depuis le dossier des sauvegardes automatiques. Restaurez-le ou abandonnez-le.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Are you sure you want to discard autosaves left over from previous sessions? You can not undo this action.</source>
        <translation>Voulez-vous vraiment abandonner les sauvegardes automatiques laissées par les sessions précédentes ? Cette action est irréversible.</translation>
    </message>
    <message>
        <source>Are you sure you want to restore this autosave that is older than the existing save file?</source>
        <translation>Voulez-vous vraiment restaurer cette sauvegarde automatique plus ancienne que le fichier enregistré existant ?</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modifié</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Autosave recovery</source>
        <translation>Récupération des sauvegardes automatiques</translation>
    </message>
    <message>
        <source>Ask later</source>
        <translation>Demander plus tard</translation>
    </message>
    <message>
        <source>Discard autosave warning</source>
        <translation>Avertissement d’abandon de sauvegarde automatique</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Restore warning</source>
        <translation>Avertissement de restauration</translation>
    </message>
    <message>
        <source>%0 (damaged pictures)</source>
        <translation>%0 (images endommagées)</translation>
    </message>
    <message>
        <source>This autosave holds %0 damaged pictures of %1. A restore keeps the rest of the board and shows these as missing pictures:</source>
        <translation>Cette sauvegarde automatique contient %0 images endommagées sur %1. Une restauration conserve le reste du tableau et affiche ces images comme manquantes :</translation>
    </message>
    <message>
        <source>%0 pictures of this autosave were stored without a checksum and cannot be checked:</source>
        <translation>%0 images de cette sauvegarde automatique ont été enregistrées sans somme de contrôle et ne peuvent pas être vérifiées :</translation>
    </message>
    <message>
        <source>%0 (Checking...)</source>
        <translation>%0 (Vérification...)</translation>
    </message>
    <message>
        <source>%0 (Checking... %1%)</source>
        <translation>%0 (Vérification... %1 %)</translation>
    </message>
</context>
<context>
    <name>AutoUpdater</name>
    <message>
        <source>No address is configured for update checks.</source>
        <translation>Aucune adresse n’est configurée pour la recherche de mises à jour.</translation>
    </message>
    <message>
        <source>Refused to fetch update data from %0: only https addresses are used for updates.</source>
        <translation>Récupération des données de mise à jour depuis %0 refusée : seules les adresses https sont utilisées pour les mises à jour.</translation>
    </message>
    <message>
        <source>Brimlow updater</source>
        <translation>Mise à jour de Brimlow</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>The update server did not answer within %0 seconds.</source>
        <translation>Le serveur de mise à jour n’a pas répondu dans un délai de %0 secondes.</translation>
    </message>
    <message>
        <source>Latest version reported from the server: %0</source>
        <translation>Dernière version indiquée par le serveur : %0</translation>
    </message>
    <message>
        <source>Incomplete update data received from the server.</source>
        <translation>Données de mise à jour incomplètes reçues du serveur.</translation>
    </message>
    <message>
        <source>A new version is available: %0</source>
        <translation>Une nouvelle version est disponible : %0</translation>
    </message>
    <message>
        <source>Failed to load changelog. It can be found &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Reason: %1</source>
        <translation>Impossible de charger les notes de version. Elles sont disponibles &lt;a href=&quot;%0&quot;&gt;ici&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Raison : %1</translation>
    </message>
    <message>
        <source>No changes found, you can find the full changelog &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.</source>
        <translation>Aucune modification trouvée ; les notes de version complètes sont disponibles &lt;a href=&quot;%0&quot;&gt;ici&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>Fetching update information</source>
        <translation>Récupération des informations de mise à jour</translation>
    </message>
    <message>
        <source>Loading changelog...</source>
        <translation>Chargement des notes de version...</translation>
    </message>
    <message>
        <source>Downloading new files</source>
        <translation>Téléchargement des nouveaux fichiers</translation>
    </message>
    <message>
        <source>Check &lt;a href=&quot;details&quot;&gt;details&lt;/a&gt; or try &lt;a href=&quot;download&quot;&gt;downloading&lt;/a&gt; Brimlow again.</source>
        <translation>Consultez les &lt;a href=&quot;details&quot;&gt;détails&lt;/a&gt; ou essayez de &lt;a href=&quot;download&quot;&gt;télécharger&lt;/a&gt; à nouveau Brimlow.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>Refused to download update files from &quot;%0&quot;: only https addresses are used for updates.</source>
        <translation>Téléchargement des fichiers de mise à jour depuis « %0 » refusé : seules les adresses https sont utilisées pour les mises à jour.</translation>
    </message>
    <message>
        <source>The file is larger than %0.</source>
        <translation>Le fichier dépasse %0.</translation>
    </message>
    <message>
        <source>Nothing to download.</source>
        <translation>Rien à télécharger.</translation>
    </message>
    <message>
        <source>%0 ended with exit code %1 instead of %2.</source>
        <translation>%0 s’est terminé avec le code de sortie %1 au lieu de %2.</translation>
    </message>
    <message>
        <source>Updating files</source>
        <translation>Mise à jour des fichiers</translation>
    </message>
    <message>
        <source>Finished updating</source>
        <translation>Mise à jour terminée</translation>
    </message>
    <message>
        <source>Restart Brimlow</source>
        <translation>Redémarrer Brimlow</translation>
    </message>
    <message>
        <source>Closing processes</source>
        <translation>Fermeture des processus</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Files in use</source>
        <translation>Fichiers en cours d’utilisation</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>The following processes need to be closed before continuing.&lt;br&gt;&lt;br&gt;Either close them manually and press Retry or press Continue to close them automatically.</source>
        <translation>Les processus suivants doivent être fermés avant de continuer.&lt;br&gt;&lt;br&gt;Fermez-les vous-même puis cliquez sur Réessayer, ou cliquez sur Continuer pour les fermer automatiquement.</translation>
    </message>
    <message>
        <source>The former %0 is kept at %1.</source>
        <translation>L’ancien fichier %0 est conservé dans %1.</translation>
    </message>
    <message>
        <source>Updates of this installation come from the system&apos;s package manager.</source>
        <translation>Les mises à jour de cette installation viennent du gestionnaire de paquets du système.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>Update warning</source>
        <translation>Avertissement de mise à jour</translation>
    </message>
    <message>
        <source>Multiple instances of Brimlow are running. Please close them before updating.</source>
        <translation>Plusieurs instances de Brimlow sont en cours d’exécution. Fermez-les avant la mise à jour.</translation>
    </message>
    <message>
        <source>Failed to start update process.</source>
        <translation>Impossible de lancer le processus de mise à jour.</translation>
    </message>
    <message>
        <source>Failed to load changelog.&lt;br&gt;&lt;br&gt;Reason: %0</source>
        <translation>Impossible de charger les notes de version.&lt;br&gt;&lt;br&gt;Raison : %0</translation>
    </message>
    <message>
        <source>No changes found.</source>
        <translation>Aucune modification trouvée.</translation>
    </message>
    <message>
        <source>The server&apos;s reply is larger than %0.</source>
        <translation>La réponse du serveur dépasse %0.</translation>
    </message>
</context>
<context>
    <name>BaseFrame</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>ColorCustomizer</name>
    <message>
        <source>Colors</source>
        <translation>Couleurs</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Actif</translation>
    </message>
    <message>
        <source>Select %0 color</source>
        <translation>Choisir la couleur %0</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>Supprimer le préréglage</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the &apos;%0&apos; preset?</source>
        <translation>Voulez-vous vraiment supprimer le préréglage « %0 » ?</translation>
    </message>
    <message>
        <source>Save to preset</source>
        <translation>Enregistrer dans un préréglage</translation>
    </message>
    <message>
        <source>Select which preset to save the current color setup to:</source>
        <translation>Choisissez le préréglage dans lequel enregistrer les couleurs actuelles :</translation>
    </message>
    <message>
        <source>Theme presets</source>
        <translation>Thèmes prédéfinis</translation>
    </message>
    <message>
        <source>Save current to preset</source>
        <translation>Enregistrer les couleurs actuelles</translation>
    </message>
</context>
<context>
    <name>ColorPickerButton</name>
    <message>
        <source>Click and hold down on the color picker button and drag to pick a color off the screen.</source>
        <translation>Maintenez le bouton de la pipette enfoncé et faites glisser pour prélever une couleur à l’écran.</translation>
    </message>
</context>
<context>
    <name>ColorSelector</name>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Select color</source>
        <translation>Choisir une couleur</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
</context>
<context>
    <name>ColorValuesWidget</name>
    <message>
        <source>Copy HEX value to clipboard</source>
        <translation>Copier la valeur HEX dans le presse-papiers</translation>
    </message>
    <message>
        <source>Copy CSS value to clipboard</source>
        <translation>Copier la valeur CSS dans le presse-papiers</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>Copié dans le presse-papiers !</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Command Palette</source>
        <translation>Palette de commandes</translation>
    </message>
</context>
<context>
    <name>CommentDialog</name>
    <message>
        <source>Comment</source>
        <translation>Commentaire</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Comment %0</source>
        <translation>Commentaire %0</translation>
    </message>
    <message>
        <source>Comment warning</source>
        <translation>Avertissement de commentaire</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Are you sure you want to discard all changes?</source>
        <translation>Voulez-vous vraiment abandonner toutes les modifications ?</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>Ne plus afficher</translation>
    </message>
    <message>
        <source>Remember my choice</source>
        <translation>Mémoriser mon choix</translation>
    </message>
    <message>
        <source>Save choice</source>
        <translation>Enregistrer le choix</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>CoordinatePickerDialog</name>
    <message>
        <source>Copied to clipboard!</source>
        <translation>Copié dans le presse-papiers !</translation>
    </message>
    <message>
        <source>Marked area</source>
        <translation>Zone marquée</translation>
    </message>
    <message>
        <source>Copy name</source>
        <translation>Copier le nom</translation>
    </message>
    <message>
        <source>Copy source</source>
        <translation>Copier la source</translation>
    </message>
    <message>
        <source>Copy origin</source>
        <translation>Copier la provenance</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnu</translation>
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
        <translation>Enregistrement de la copie</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Copie</translation>
    </message>
    <message>
        <source>The clipboard holds nothing that can be pasted.</source>
        <translation>Le presse-papiers ne contient rien qui puisse être collé.</translation>
    </message>
    <message>
        <source>Nothing could be read from the clipboard:
the program holding its contents handed over no data.
Try pasting again.</source>
        <translation>Rien n’a pu être lu dans le presse-papiers :
le programme qui détient son contenu n’a transmis aucune donnée.
Réessayez de coller.</translation>
    </message>
    <message>
        <source>The list of files on the clipboard is too long to arrive:
the program holding it did not hand it over within the %1 seconds a transfer is given.
Copy fewer files at a time; at most %2 can be pasted at once.</source>
        <translation>La liste de fichiers du presse-papiers est trop longue pour arriver :
le programme qui la détient ne l’a pas transmise dans les %1 secondes accordées à un transfert.
Copiez moins de fichiers à la fois ; au plus %2 peuvent être collés d’un coup.</translation>
    </message>
</context>
<context>
    <name>CustomizeSettings</name>
    <message>
        <source>Empty</source>
        <translation>Vide</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Default:</source>
        <translation>Par défaut :</translation>
    </message>
    <message>
        <source>%0 + Dbl click to restore default</source>
        <translation>%0 + double-clic pour rétablir la valeur par défaut</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Activé</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>Appliquer les modifications</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>DownloadBuffer</name>
    <message>
        <source>The download is larger than %0 bytes.</source>
        <translation>Le téléchargement dépasse %0 octets.</translation>
    </message>
</context>
<context>
    <name>Draw</name>
    <message>
        <source>Drawing</source>
        <translation>Dessin</translation>
    </message>
</context>
<context>
    <name>DrawToolbar</name>
    <message>
        <source>Hold %0 to aspect lock.</source>
        <translation>Maintenez %0 pour conserver les proportions.</translation>
    </message>
    <message>
        <source>Pen width</source>
        <translation>Épaisseur du trait</translation>
    </message>
    <message>
        <source>Pen style</source>
        <translation>Style de trait</translation>
    </message>
    <message>
        <source>Drawing parented to %0.</source>
        <translation>Dessin rattaché à %0.</translation>
    </message>
    <message>
        <source>Hold %0 to draw horizontal or vertical lines.</source>
        <translation>Maintenez %0 pour tracer des lignes horizontales ou verticales.</translation>
    </message>
    <message>
        <source>Finish the line by pressing either %0, %1, or double click, or click the starting point to close the loop.&lt;br&gt;&lt;br&gt;Hold %2 to draw horizontal or vertical lines.</source>
        <translation>Terminez la ligne avec %0, %1 ou un double-clic, ou cliquez sur le point de départ pour fermer la boucle.&lt;br&gt;&lt;br&gt;Maintenez %2 pour tracer des lignes horizontales ou verticales.</translation>
    </message>
    <message>
        <source>Hold %0 when another tool is selected to temporarily switch to the eraser.</source>
        <translation>Maintenez %0 avec un autre outil pour passer temporairement à la gomme.</translation>
    </message>
    <message>
        <source>Select pen color</source>
        <translation>Choisir la couleur du stylo</translation>
    </message>
</context>
<context>
    <name>EmptySceneWidget</name>
    <message>
        <source>Drag and drop images here</source>
        <translation>Glissez-déposez des images ici</translation>
    </message>
    <message>
        <source>or</source>
        <translation>ou</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Copy error to clipboard</source>
        <translation>Copier l’erreur dans le presse-papiers</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>Copié dans le presse-papiers !</translation>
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
        <translation>Source introuvable.</translation>
    </message>
    <message>
        <source>Access denied: %0</source>
        <translation>Accès refusé : %0</translation>
    </message>
    <message>
        <source>Failed to install file associations for .brw files.</source>
        <translation>Impossible d’installer les associations de fichiers .brw.</translation>
    </message>
    <message>
        <source>Failed to uninstall file associations for .brw files. Running Brimlow as admin might solve this problem.</source>
        <translation>Impossible de désinstaller les associations de fichiers .brw. Lancer Brimlow en tant qu’administrateur peut résoudre ce problème.</translation>
    </message>
    <message>
        <source>Could not open scene location.</source>
        <translation>Impossible d’ouvrir l’emplacement de la scène.</translation>
    </message>
    <message>
        <source>Failed flushing changes to disk.</source>
        <translation>Impossible d’écrire les modifications sur le disque.</translation>
    </message>
    <message>
        <source>Failed executing command line: %0</source>
        <translation>Impossible d’exécuter la ligne de commande : %0</translation>
    </message>
    <message>
        <source>Failed to restart Brimlow, please restart manually.</source>
        <translation>Impossible de redémarrer Brimlow, veuillez le redémarrer manuellement.</translation>
    </message>
    <message>
        <source>Failed to install thumbnail provider. A reinstall might solve this problem.</source>
        <translation>Impossible d’installer le fournisseur de miniatures. Une réinstallation peut résoudre ce problème.</translation>
    </message>
    <message>
        <source>Missing thumbnail handler: %0</source>
        <translation>Gestionnaire de miniatures manquant : %0</translation>
    </message>
    <message>
        <source>Regsvr returned exit code %0.</source>
        <translation>Regsvr a renvoyé le code de sortie %0.</translation>
    </message>
    <message>
        <source>Failed to uninstall thumbnail provider. A reinstall might solve this problem.</source>
        <translation>Impossible de désinstaller le fournisseur de miniatures. Une réinstallation peut résoudre ce problème.</translation>
    </message>
    <message>
        <source>Invalid resource.</source>
        <translation>Ressource non valide.</translation>
    </message>
    <message>
        <source>Failed adding note.</source>
        <translation>Impossible d’ajouter la note.</translation>
    </message>
    <message>
        <source>Not enough images for slideshow.</source>
        <translation>Pas assez d’images pour un diaporama.</translation>
    </message>
    <message>
        <source>Could not open link.</source>
        <translation>Impossible d’ouvrir le lien.</translation>
    </message>
    <message>
        <source>Could not open some sources.</source>
        <translation>Impossible d’ouvrir certaines sources.</translation>
    </message>
    <message>
        <source>Failed adding group.</source>
        <translation>Impossible d’ajouter le groupe.</translation>
    </message>
    <message>
        <source>Failed adding drawing.</source>
        <translation>Impossible d’ajouter le dessin.</translation>
    </message>
    <message>
        <source>Failed loading image from file.</source>
        <translation>Impossible de charger l’image depuis le fichier.</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>Le fichier n’existe pas.</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image data.</source>
        <translation>Impossible de charger l’image depuis les données : données d’image vides.</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image loaded.</source>
        <translation>Impossible de charger l’image depuis les données : image chargée vide.</translation>
    </message>
    <message>
        <source>Failed loading image from %0.</source>
        <translation>Impossible de charger l’image depuis %0.</translation>
    </message>
    <message>
        <source>Unrecognized image format. (%0)</source>
        <translation>Format d’image non reconnu. (%0)</translation>
    </message>
    <message>
        <source>Failed writing %0 to disk.</source>
        <translation>Impossible d’écrire %0 sur le disque.</translation>
    </message>
    <message>
        <source>Failed writing image data to format %0.</source>
        <translation>Impossible d’écrire les données d’image au format %0.</translation>
    </message>
    <message>
        <source>No images found in folder.</source>
        <translation>Aucune image trouvée dans le dossier.</translation>
    </message>
    <message>
        <source>Failed opening image.</source>
        <translation>Impossible d’ouvrir l’image.</translation>
    </message>
    <message>
        <source>Failed opening images.</source>
        <translation>Impossible d’ouvrir les images.</translation>
    </message>
    <message>
        <source>Performance mode &apos;Cache on disk&apos; failed to create a folder to store temporary image data. Falling back to the &apos;In memory&apos; performance mode.</source>
        <translation>Le mode de performance « Cache sur disque » n’a pas pu créer de dossier pour les données d’image temporaires. Retour au mode de performance « En mémoire ».</translation>
    </message>
    <message>
        <source>Tried to cache invalid image.</source>
        <translation>Tentative de mise en cache d’une image non valide.</translation>
    </message>
    <message>
        <source>Tried to cache invalid movie.</source>
        <translation>Tentative de mise en cache d’une animation non valide.</translation>
    </message>
    <message>
        <source>File is not a movie.</source>
        <translation>Le fichier n’est pas une animation.</translation>
    </message>
    <message>
        <source>Movie has too few frames.</source>
        <translation>L’animation a trop peu d’images.</translation>
    </message>
    <message>
        <source>Failed to discard stale autosaves.</source>
        <translation>Impossible d’abandonner les sauvegardes automatiques périmées.</translation>
    </message>
    <message>
        <source>Could not recover any images.</source>
        <translation>Aucune image n’a pu être récupérée.</translation>
    </message>
    <message>
        <source>Encountered error while trying to force open scene.</source>
        <translation>Erreur lors de l’ouverture forcée de la scène.</translation>
    </message>
    <message>
        <source>Some images could not be recovered.</source>
        <translation>Certaines images n’ont pas pu être récupérées.</translation>
    </message>
    <message>
        <source>Recovered %0 images.</source>
        <translation>%0 images récupérées.</translation>
    </message>
    <message>
        <source>Corrupt image data sections encountered in %0.</source>
        <translation>Sections de données d’image corrompues rencontrées dans %0.</translation>
    </message>
    <message>
        <source>Failed to clean up file.</source>
        <translation>Impossible de nettoyer le fichier.</translation>
    </message>
    <message>
        <source>Failed to load image metadata, the save file might be corrupt.</source>
        <translation>Impossible de charger les métadonnées des images ; le fichier de sauvegarde est peut-être corrompu.</translation>
    </message>
    <message>
        <source>Open failed.</source>
        <translation>Échec de l’ouverture.</translation>
    </message>
    <message>
        <source>Failed opening %0.</source>
        <translation>Impossible d’ouvrir %0.</translation>
    </message>
    <message>
        <source>Failed to verify the integrity of the file to open.</source>
        <translation>Impossible de vérifier l’intégrité du fichier à ouvrir.</translation>
    </message>
    <message>
        <source>Failed to load image metadata.</source>
        <translation>Impossible de charger les métadonnées des images.</translation>
    </message>
    <message>
        <source>Failed to migrate file to latest save file format.</source>
        <translation>Impossible de migrer le fichier vers le dernier format de sauvegarde.</translation>
    </message>
    <message>
        <source>Could not open save file.</source>
        <translation>Impossible d’ouvrir le fichier de sauvegarde.</translation>
    </message>
    <message>
        <source>Failed to load previous scene state.</source>
        <translation>Impossible de charger l’état précédent de la scène.</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0), you are currently using Brimlow %1. Please update to be able to open it.</source>
        <translation>Ce fichier Brimlow provient d’une version plus récente de Brimlow (%0), vous utilisez actuellement Brimlow %1. Mettez à jour Brimlow pour pouvoir l’ouvrir.</translation>
    </message>
    <message>
        <source>The save file was saved with a newer version of Brimlow, please update to be able to open it.</source>
        <translation>Le fichier a été enregistré avec une version plus récente de Brimlow ; mettez à jour Brimlow pour pouvoir l’ouvrir.</translation>
    </message>
    <message>
        <source>Unrecognized Brimlow save file.</source>
        <translation>Fichier de sauvegarde Brimlow non reconnu.</translation>
    </message>
    <message>
        <source>Failed to update saved status of the temporary save file. All changes were saved successfully but upcoming changes might encounter issues unless this is resolved.</source>
        <translation>Impossible de mettre à jour l’état d’enregistrement du fichier de sauvegarde temporaire. Toutes les modifications ont bien été enregistrées, mais les prochaines pourraient rencontrer des problèmes tant que cela n’est pas résolu.</translation>
    </message>
    <message>
        <source>The Brimlow file you are trying to open is corrupt and can not be opened.</source>
        <translation>Le fichier Brimlow que vous essayez d’ouvrir est corrompu et ne peut pas être ouvert.</translation>
    </message>
    <message>
        <source>Corrupt metadata encountered in %0.</source>
        <translation>Métadonnées corrompues rencontrées dans %0.</translation>
    </message>
    <message>
        <source>Failed to recover data from %0.</source>
        <translation>Impossible de récupérer les données de %0.</translation>
    </message>
    <message>
        <source>Recover failed.</source>
        <translation>Échec de la récupération.</translation>
    </message>
    <message>
        <source>Failed to clean up file before saving.</source>
        <translation>Impossible de nettoyer le fichier avant l’enregistrement.</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location. No existing file has been modified.</source>
        <translation>Impossible d’écrire le fichier de sauvegarde. Essayez d’enregistrer à un autre emplacement. Aucun fichier existant n’a été modifié.</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location.</source>
        <translation>Impossible d’écrire le fichier de sauvegarde. Essayez d’enregistrer à un autre emplacement.</translation>
    </message>
    <message>
        <source>Save failed.</source>
        <translation>Échec de l’enregistrement.</translation>
    </message>
    <message>
        <source>Failed writing file header.</source>
        <translation>Impossible d’écrire l’en-tête du fichier.</translation>
    </message>
    <message>
        <source>Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>Il faut au moins %0 sur le disque « %1 ».</translation>
    </message>
    <message>
        <source>Not enough space to save.</source>
        <translation>Espace insuffisant pour enregistrer.</translation>
    </message>
    <message>
        <source>Could not open file for save.</source>
        <translation>Impossible d’ouvrir le fichier pour l’enregistrement.</translation>
    </message>
    <message>
        <source>Failed writing thumbnail.</source>
        <translation>Impossible d’écrire la miniature.</translation>
    </message>
    <message>
        <source>Failed to clean up after restoring previous autosave. You may be asked to restore this file again next time you start Brimlow until this issue is resolved.</source>
        <translation>Impossible de nettoyer après la restauration de la sauvegarde automatique précédente. Il se peut qu’on vous demande de restaurer ce fichier au prochain démarrage de Brimlow tant que ce problème n’est pas résolu.</translation>
    </message>
    <message>
        <source>The last change failed to save to temporary storage and will not be included in this save operation until that issue is resolved.</source>
        <translation>La dernière modification n’a pas pu être enregistrée dans le stockage temporaire et ne sera pas incluse dans cet enregistrement tant que ce problème n’est pas résolu.</translation>
    </message>
    <message>
        <source>Failed saving last change to memory, the following issue must be resolved before continuing.</source>
        <translation>Impossible d’enregistrer la dernière modification en mémoire ; le problème suivant doit être résolu avant de continuer.</translation>
    </message>
    <message>
        <source>Database is locked, wait until it is unlocked and try again. Please report this issue to the Brimlow developers.</source>
        <translation>La base de données est verrouillée ; attendez qu’elle soit déverrouillée et réessayez. Veuillez signaler ce problème aux développeurs de Brimlow.</translation>
    </message>
    <message>
        <source>Couldn&apos;t find anything to recover.</source>
        <translation>Rien à récupérer.</translation>
    </message>
    <message>
        <source>Failed to open recovery file.</source>
        <translation>Impossible d’ouvrir le fichier de récupération.</translation>
    </message>
    <message>
        <source>Failed to operate on the temporary save file.</source>
        <translation>Impossible d’agir sur le fichier de sauvegarde temporaire.</translation>
    </message>
    <message>
        <source>Failed to access the temporary save file, please resolve the following problems to be able to continue.</source>
        <translation>Impossible d’accéder au fichier de sauvegarde temporaire ; résolvez les problèmes suivants pour pouvoir continuer.</translation>
    </message>
    <message>
        <source>Encountered an invalid file version: Version loaded: %0 from %1.</source>
        <translation>Version de fichier non valide : version chargée %0 depuis %1.</translation>
    </message>
    <message>
        <source>Failed copying some items.</source>
        <translation>Impossible de copier certains éléments.</translation>
    </message>
    <message>
        <source>Failed to export some images.</source>
        <translation>Impossible d’exporter certaines images.</translation>
    </message>
    <message>
        <source>Failed to export images.</source>
        <translation>Impossible d’exporter les images.</translation>
    </message>
    <message>
        <source>Failed to export scene.</source>
        <translation>Impossible d’exporter la scène.</translation>
    </message>
    <message>
        <source>Failed duplicating some items.</source>
        <translation>Impossible de dupliquer certains éléments.</translation>
    </message>
    <message>
        <source>Image modify operation encountered errors.</source>
        <translation>La modification des images a rencontré des erreurs.</translation>
    </message>
    <message>
        <source>Relinking failed.</source>
        <translation>Échec de la reliaison.</translation>
    </message>
    <message>
        <source>Received paste data was invalid.</source>
        <translation>Les données collées reçues ne sont pas valides.</translation>
    </message>
    <message>
        <source>Encountered errors while pasting.</source>
        <translation>Des erreurs sont survenues lors du collage.</translation>
    </message>
    <message>
        <source>Encountered errors while sending paste data.</source>
        <translation>Des erreurs sont survenues lors de l’envoi des données à coller.</translation>
    </message>
    <message>
        <source>Can&apos;t paste between Brimlow instances of different versions.</source>
        <translation>Impossible de coller entre des instances de Brimlow de versions différentes.</translation>
    </message>
    <message>
        <source>Unable to setup directory structure for update copy.</source>
        <translation>Impossible de préparer l’arborescence de dossiers pour la copie de mise à jour.</translation>
    </message>
    <message>
        <source>Unable to copy file to update space: %0 -&gt; %1</source>
        <translation>Impossible de copier le fichier vers l’espace de mise à jour : %0 -&gt; %1</translation>
    </message>
    <message>
        <source>Failed to copy update files.</source>
        <translation>Impossible de copier les fichiers de mise à jour.</translation>
    </message>
    <message>
        <source>Could not create temporary update directory.</source>
        <translation>Impossible de créer le dossier temporaire de mise à jour.</translation>
    </message>
    <message>
        <source>Unable to restore file: %0 -&gt; %1</source>
        <translation>Impossible de restaurer le fichier : %0 -&gt; %1</translation>
    </message>
    <message>
        <source>Update failed, Brimlow might need to be reinstalled. Please report the following error to the developers:</source>
        <translation>Échec de la mise à jour, Brimlow doit peut-être être réinstallé. Veuillez signaler l’erreur suivante aux développeurs :</translation>
    </message>
    <message>
        <source>Failed to download files.</source>
        <translation>Impossible de télécharger les fichiers.</translation>
    </message>
    <message>
        <source>Download of file %0 failed: %1</source>
        <translation>Échec du téléchargement du fichier %0 : %1</translation>
    </message>
    <message>
        <source>Failed to create path for downloaded file %0.</source>
        <translation>Impossible de créer le chemin du fichier téléchargé %0.</translation>
    </message>
    <message>
        <source>The server provided invalid file paths.</source>
        <translation>Le serveur a fourni des chemins de fichiers non valides.</translation>
    </message>
    <message>
        <source>No files to download, all files are up to date.</source>
        <translation>Aucun fichier à télécharger, tous les fichiers sont à jour.</translation>
    </message>
    <message>
        <source>There is not enough space on the disk for the temporary update files. Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>Espace disque insuffisant pour les fichiers de mise à jour temporaires. Il faut au moins %0 sur le disque « %1 ».</translation>
    </message>
    <message>
        <source>Failed closing processes. If the update fails try restarting the computer.</source>
        <translation>Impossible de fermer les processus. Si la mise à jour échoue, essayez de redémarrer l’ordinateur.</translation>
    </message>
    <message>
        <source>Failed to create space for update files.</source>
        <translation>Impossible de libérer de l’espace pour les fichiers de mise à jour.</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>Mise à jour annulée.</translation>
    </message>
    <message>
        <source>Failed to copy %0 to %1.</source>
        <translation>Impossible de copier %0 vers %1.</translation>
    </message>
    <message>
        <source>Failed installing dependencies.</source>
        <translation>Impossible d’installer les dépendances.</translation>
    </message>
    <message>
        <source>Failed to run dot_clean to merge extended file attributes.</source>
        <translation>Impossible d’exécuter dot_clean pour fusionner les attributs de fichier étendus.</translation>
    </message>
    <message>
        <source>Failed to fetch version data.</source>
        <translation>Impossible de récupérer les données de version.</translation>
    </message>
    <message>
        <source>Failed to move %0 to %1.</source>
        <translation>Impossible de déplacer %0 vers %1.</translation>
    </message>
    <message>
        <source>Failed to set file permissions for %0.</source>
        <translation>Impossible de définir les autorisations du fichier %0.</translation>
    </message>
    <message>
        <source>Update failed. Check details or try downloading Brimlow again.</source>
        <translation>Échec de la mise à jour. Consultez les détails ou téléchargez à nouveau Brimlow.</translation>
    </message>
    <message>
        <source>Sufficient permissions were not granted for file %0. Tried pkexec, gksudo, sudo -A... please install/configure one of them or manually download and install an updated package.</source>
        <translation>Autorisations insuffisantes pour le fichier %0. pkexec, gksudo et sudo -A ont été essayés... installez ou configurez l’un d’eux, ou téléchargez et installez manuellement un paquet à jour.</translation>
    </message>
    <message>
        <source>Failed to create symbolic link for file %0.</source>
        <translation>Impossible de créer le lien symbolique du fichier %0.</translation>
    </message>
    <message>
        <source>Failed to create temporary directory structure for %0.</source>
        <translation>Impossible de créer l’arborescence de dossiers temporaire pour %0.</translation>
    </message>
    <message>
        <source>Failed to write downloaded files.</source>
        <translation>Impossible d’écrire les fichiers téléchargés.</translation>
    </message>
    <message>
        <source>Your version of Brimlow is up to date.</source>
        <translation>Votre version de Brimlow est à jour.</translation>
    </message>
    <message>
        <source>Checksum of file %0 was %1, server said %2.</source>
        <translation>La somme de contrôle du fichier %0 était %1, le serveur indiquait %2.</translation>
    </message>
    <message>
        <source>Verification of downloaded files failed.</source>
        <translation>Échec de la vérification des fichiers téléchargés.</translation>
    </message>
    <message>
        <source>The image is too large to load: %0 x %1 pixels.</source>
        <translation>L’image est trop grande pour être chargée : %0 x %1 pixels.</translation>
    </message>
    <message>
        <source>Other images are being loaded: no room is left for this one now (%0 x %1 pixels). Try again once they are shown.</source>
        <translation>D’autres images sont en cours de chargement : il ne reste pas de place pour celle-ci pour l’instant (%0 x %1 pixels). Réessayez une fois qu’elles sont affichées.</translation>
    </message>
    <message>
        <source>Failed to save the log to %0: %1</source>
        <translation>Impossible d’enregistrer le journal dans %0 : %1</translation>
    </message>
    <message>
        <source>Not enough memory for an image of %0 x %1 pixels.</source>
        <translation>Mémoire insuffisante pour une image de %0 x %1 pixels.</translation>
    </message>
    <message>
        <source>%0 files hold at most %1 pixels a side.</source>
        <translation>Les fichiers %0 contiennent au plus %1 pixels de côté.</translation>
    </message>
    <message>
        <source>An image of %0 x %1 pixels is past the image library&apos;s limits for %2 files.</source>
        <translation>Une image de %0 x %1 pixels dépasse les limites de la bibliothèque d’images pour les fichiers %2.</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>Annulé.</translation>
    </message>
    <message>
        <source>Could not find the file manager process: %0</source>
        <translation>Processus du gestionnaire de fichiers introuvable : %0</translation>
    </message>
    <message>
        <source>This kind of %0 image cannot be shown: %1.</source>
        <translation>Ce type d’image %0 ne peut pas être affiché : %1.</translation>
    </message>
    <message>
        <source>1-bit gray with alpha</source>
        <translation>gris sur 1 bit avec alpha</translation>
    </message>
    <message>
        <source>OS/2 Huffman 1D compression</source>
        <translation>compression OS/2 Huffman 1D</translation>
    </message>
    <message>
        <source>OS/2 RLE24 compression</source>
        <translation>compression OS/2 RLE24</translation>
    </message>
    <message>
        <source>The image file is cut short: its pixels end before the picture does.</source>
        <translation>Le fichier image est tronqué : ses pixels s’arrêtent avant la fin de l’image.</translation>
    </message>
    <message>
        <source>The image file is damaged: its header does not describe a picture that can be read.</source>
        <translation>Le fichier image est endommagé : son en-tête ne décrit pas une image lisible.</translation>
    </message>
    <message>
        <source>Unrecognized image format. This kind of file cannot be opened as an image.</source>
        <translation>Format d’image non reconnu. Ce type de fichier ne peut pas être ouvert comme image.</translation>
    </message>
    <message>
        <source>Nothing is saved in place of %0: it is not a file but a folder, pipe, socket or device, and it is left as it is.</source>
        <translation>Rien n’est enregistré à la place de %0 : ce n’est pas un fichier mais un dossier, un tube, une socket ou un périphérique, et il est laissé tel quel.</translation>
    </message>
    <message>
        <source>The naming template &quot;%0&quot; can not be used: it must name a file inside the chosen folder, so it may not contain &quot;/&quot; or &quot;\&quot;, nor be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Le modèle de nom « %0 » ne peut pas être utilisé : il doit désigner un fichier dans le dossier choisi, il ne peut donc pas contenir « / » ni « \ », ni être « . » ou « .. ».</translation>
    </message>
    <message>
        <source>deep data</source>
        <translation>des données profondes</translation>
    </message>
    <message>
        <source>no colour channels</source>
        <translation>aucun canal de couleur</translation>
    </message>
    <message>
        <source>CIELab colours</source>
        <translation>des couleurs CIELab</translation>
    </message>
    <message>
        <source>e-sYCC colours</source>
        <translation>des couleurs e-sYCC</translation>
    </message>
    <message>
        <source>colours of an unknown kind</source>
        <translation>des couleurs d’un type inconnu</translation>
    </message>
    <message>
        <source>components that make no picture</source>
        <translation>des composantes qui ne forment pas d’image</translation>
    </message>
    <message>
        <source>uncompressed pictures</source>
        <translation>des images non compressées</translation>
    </message>
    <message>
        <source>floating-point pixels</source>
        <translation>des pixels à virgule flottante</translation>
    </message>
    <message>
        <source>16 bits a channel</source>
        <translation>16 bits par canal</translation>
    </message>
    <message>
        <source>indexed colours</source>
        <translation>des couleurs indexées</translation>
    </message>
    <message>
        <source>YUV pixels</source>
        <translation>des pixels YUV</translation>
    </message>
    <message>
        <source>uncompressed layers</source>
        <translation>des calques non compressés</translation>
    </message>
    <message>
        <source>layers without transparency</source>
        <translation>des calques sans transparence</translation>
    </message>
    <message>
        <source>multichannel pictures</source>
        <translation>des images multicanal</translation>
    </message>
    <message>
        <source>%1 compression</source>
        <translation>la compression %1</translation>
    </message>
    <message>
        <source>pictures coded as %1</source>
        <translation>des images codées en %1</translation>
    </message>
    <message>
        <source>pixel format %1</source>
        <translation>le format de pixel %1</translation>
    </message>
    <message>
        <source>pixels of %1 bits</source>
        <translation>des pixels de %1 bits</translation>
    </message>
    <message>
        <source>%1 bits a channel</source>
        <translation>%1 bits par canal</translation>
    </message>
    <message>
        <source>files of format version %1</source>
        <translation>les fichiers de version de format %1</translation>
    </message>
    <message>
        <source>more than %1 channels</source>
        <translation>plus de %1 canaux</translation>
    </message>
</context>
<context>
    <name>FeedbackToast</name>
    <message>
        <source>Hey! How&apos;s the Beta?</source>
        <translation>Bonjour ! Que pensez-vous de la bêta ?</translation>
    </message>
    <message>
        <source>Share your thoughts in a quick feedback survey. Your input is invaluable! ✨</source>
        <translation>Donnez votre avis dans un court questionnaire. Votre retour est précieux ! ✨</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>Compris !</translation>
    </message>
    <message>
        <source>You can always provide feedback through the feedback button &lt;span&gt;☺&lt;/span&gt; in the title bar.</source>
        <translation>Vous pouvez toujours donner votre avis avec le bouton &lt;span&gt;☺&lt;/span&gt; de la barre de titre.</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>Give feedback</source>
        <translation>Donner mon avis</translation>
    </message>
    <message>
        <source>Maybe later</source>
        <translation>Plus tard</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Ne plus demander</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>Ignorer</translation>
    </message>
</context>
<context>
    <name>Frame</name>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>Agrandir</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Maximize enabled</source>
        <translation>Agrandissement activé</translation>
    </message>
    <message>
        <source>Maximize disabled</source>
        <translation>Agrandissement désactivé</translation>
    </message>
    <message>
        <source>Always on top enabled</source>
        <translation>Toujours au premier plan activé</translation>
    </message>
    <message>
        <source>Always on top disabled</source>
        <translation>Toujours au premier plan désactivé</translation>
    </message>
    <message>
        <source>Always on bottom enabled</source>
        <translation>Toujours à l’arrière-plan activé</translation>
    </message>
    <message>
        <source>Always on bottom disabled</source>
        <translation>Toujours à l’arrière-plan désactivé</translation>
    </message>
    <message>
        <source>Disable always on top</source>
        <translation>Désactiver Toujours au premier plan</translation>
    </message>
    <message>
        <source>Disable always on top of %0</source>
        <translation>Ne plus rester au-dessus de %0</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>Toujours au premier plan</translation>
    </message>
    <message>
        <source>Click on a window to attach Brimlow</source>
        <translation>Cliquez sur une fenêtre pour y attacher Brimlow</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Inconnue</translation>
    </message>
    <message>
        <source>Always on top of %0</source>
        <translation>Toujours au-dessus de %0</translation>
    </message>
    <message>
        <source>Disabled always on top of %0</source>
        <translation>Ne reste plus au-dessus de %0</translation>
    </message>
</context>
<context>
    <name>GraphicsDrawItem</name>
    <message>
        <source>Drawing</source>
        <translation>Dessin</translation>
    </message>
</context>
<context>
    <name>GraphicsGroupItem</name>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
</context>
<context>
    <name>GraphicsImageItem</name>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Provenance</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Taille</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Resource locked</source>
        <translation>Ressource verrouillée</translation>
    </message>
    <message>
        <source>Missing image</source>
        <translation>Image manquante</translation>
    </message>
    <message>
        <source>Double click to retry</source>
        <translation>Double-cliquez pour réessayer</translation>
    </message>
    <message>
        <source>Double click to browse</source>
        <translation>Double-cliquez pour parcourir</translation>
    </message>
</context>
<context>
    <name>GraphicsItem</name>
    <message>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
</context>
<context>
    <name>GraphicsTextItem</name>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>GraphicsView</name>
    <message>
        <source>Parented to %0.</source>
        <translation>Rattaché à %0.</translation>
    </message>
    <message>
        <source>Item cannot be parented to its own child.</source>
        <translation>Un élément ne peut pas être rattaché à son propre enfant.</translation>
    </message>
    <message>
        <source>Already parented to %0.</source>
        <translation>Déjà rattaché à %0.</translation>
    </message>
    <message>
        <source>Note parented to %0.</source>
        <translation>Note rattachée à %0.</translation>
    </message>
    <message>
        <source>You are about to open %0 image sources. Are you sure you want to continue?</source>
        <translation>Vous allez ouvrir %0 sources d’images. Voulez-vous vraiment continuer ?</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>Choisir le fichier à lier</translation>
    </message>
    <message>
        <source>%0 + Click to open</source>
        <translation>%0 + clic pour ouvrir</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open location</source>
        <translation>%0 + %1 + clic pour ouvrir l’emplacement</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open scene in a new window</source>
        <translation>%0 + %1 + clic pour ouvrir la scène dans une nouvelle fenêtre</translation>
    </message>
    <message>
        <source>Open source warning</source>
        <translation>Avertissement d’ouverture des sources</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Group</source>
        <translation>Groupe</translation>
    </message>
    <message>
        <source>Group background color</source>
        <translation>Couleur d’arrière-plan du groupe</translation>
    </message>
    <message>
        <source>Lock group</source>
        <translation>Verrouiller le groupe</translation>
    </message>
    <message>
        <source>When a group is locked, attempting to select anything inside it will select the group instead. &lt;b&gt;Double-click&lt;/b&gt; an item in a locked group to select items inside.</source>
        <translation>Quand un groupe est verrouillé, toute tentative de sélection à l’intérieur sélectionne le groupe. &lt;b&gt;Double-cliquez&lt;/b&gt; sur un élément d’un groupe verrouillé pour sélectionner à l’intérieur.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>GroupToolbar</name>
    <message>
        <source>Select background color</source>
        <translation>Choisir la couleur d’arrière-plan</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Controls&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For more in depth help refer to the &lt;a href=&quot;%0/handbook/%1&quot;&gt;handbook&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;These are Brimlow&apos;s most basic controls:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Move window&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Open menu&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Select images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;left click/drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Focus images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;double left click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoom to pointer&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll wheel&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pan Scene&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll click drag&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;To see all controls and set them yourself, check&lt;br&gt;out &lt;a href=&quot;:/keybinder&quot;&gt;keyboard shortcuts&lt;/a&gt; and the &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;default shortcuts&lt;/a&gt;&lt;br&gt;web page for more details.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Support&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For troubleshooting, please consult the &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;.&lt;br&gt;For additional help, submitting bug reports,&lt;br&gt;suggestions, or anything else you might&lt;br&gt;want to tell us, visit the &lt;a href=&quot;%0/forum&quot;&gt;forums&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;About Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Commandes&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;Pour une aide plus détaillée, consultez le &lt;a href=&quot;%0/handbook/%1&quot;&gt;manuel&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;Voici les commandes de base de Brimlow :&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Déplacer la fenêtre&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;glisser avec le clic droit&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ouvrir le menu&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;clic droit&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Sélectionner des images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;clic gauche/glisser&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Cadrer les images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;double clic gauche&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoomer sur le pointeur&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;molette&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Panoramique&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;glisser avec la molette enfoncée&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;Pour voir toutes les commandes et les définir vous-même,&lt;br&gt;consultez les &lt;a href=&quot;:/keybinder&quot;&gt;raccourcis clavier&lt;/a&gt; et la page web des &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;raccourcis par défaut&lt;/a&gt;&lt;br&gt;pour plus de détails.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Assistance&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;En cas de problème, consultez la &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;.&lt;br&gt;Pour obtenir de l’aide, signaler un bogue,&lt;br&gt;faire une suggestion ou nous dire&lt;br&gt;quoi que ce soit d’autre, rendez-vous sur les &lt;a href=&quot;%0/forum&quot;&gt;forums&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;À propos de Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>ImageConvertRule</name>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Surface</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>Taille du fichier</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>in</source>
        <translation>dans</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>Demander</translation>
    </message>
</context>
<context>
    <name>ImageExportSettingsWidget</name>
    <message>
        <source>Export images</source>
        <translation>Exporter des images</translation>
    </message>
    <message>
        <source>Exporting with cropping is not supported when exporting to original format.</source>
        <translation>L’export avec rognage n’est pas pris en charge lors de l’export au format d’origine.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>D’origine</translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation>Numéroté</translation>
    </message>
    <message>
        <source>Scene name</source>
        <translation>Nom de la scène</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scène</translation>
    </message>
</context>
<context>
    <name>ImageExporter</name>
    <message>
        <source>Rendering scene</source>
        <translation>Rendu de la scène</translation>
    </message>
    <message>
        <source>Exporting scene</source>
        <translation>Export de la scène</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>Scène</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>Largeur</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>Hauteur</translation>
    </message>
    <message>
        <source>Include:</source>
        <translation>Inclure :</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Export warning</source>
        <translation>Avertissement d’export</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>%0 already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation>%0 existe déjà.&lt;br&gt;Voulez-vous le remplacer ?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%0&lt;br&gt;Choose a smaller size or another format.</source>
        <translation>%0&lt;br&gt;Choisissez une taille plus petite ou un autre format.</translation>
    </message>
    <message>
        <source>Exporting images</source>
        <translation>Export des images</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>Exporter des images</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Opening images</source>
        <translation>Ouverture des images</translation>
    </message>
    <message>
        <source>Nothing was loaded: the list names %1 files or addresses.
At most %2 can be loaded at once.</source>
        <translation>Rien n’a été chargé : la liste nomme %1 fichiers ou adresses.
Au plus %2 peuvent être chargés à la fois.</translation>
    </message>
    <message>
        <source>A board opens by itself: %1 was opened, and these files given with it were not:</source>
        <translation>Un tableau s’ouvre seul : %1 a été ouvert, et ces fichiers donnés avec lui ne l’ont pas été :</translation>
    </message>
</context>
<context>
    <name>ImageManagementDialog</name>
    <message>
        <source>Manage images</source>
        <translation>Gérer les images</translation>
    </message>
    <message>
        <source>Change image resolutions</source>
        <translation>Modifier la résolution des images</translation>
    </message>
    <message>
        <source>Downscale or disable downscaling for selected images. Downscaling is applied in runtime only, to improve performance and reduce memory usage, without altering the original image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>Réduisez les images sélectionnées ou désactivez leur réduction. La réduction s’applique uniquement à l’exécution, pour améliorer les performances et réduire la mémoire utilisée, sans modifier les données d’image d’origine. Pour rendre le changement de résolution permanent et réduire la taille du fichier, activez la réduction avec Optimiser les images.</translation>
    </message>
    <message>
        <source>Optimize images</source>
        <translation>Optimiser les images</translation>
    </message>
    <message>
        <source>Optimize images by changing image formats and choosing to discard cropped pixels. Optimizing alters the original image data to improve saving and loading performance, and to reduce save file size.</source>
        <translation>Optimisez les images en changeant leur format et en choisissant d’abandonner les pixels rognés. L’optimisation modifie les données d’image d’origine pour accélérer l’enregistrement et le chargement, et réduire la taille du fichier de sauvegarde.</translation>
    </message>
    <message>
        <source>Any downscaling the image has will be made permanent. Disable downscaling first to keep the original size.</source>
        <translation>Toute réduction de l’image deviendra permanente. Désactivez d’abord la réduction pour conserver la taille d’origine.</translation>
    </message>
    <message>
        <source>Change image locations</source>
        <translation>Modifier l’emplacement des images</translation>
    </message>
    <message>
        <source>Change where image data is stored. Embedded images&apos; data is stored in the save file, while linked images reference separate files on disk. To change the default storage method see the setting &quot;Embed local images in save file&quot;.</source>
        <translation>Modifiez l’emplacement des données d’image. Les données des images incorporées sont stockées dans le fichier de sauvegarde, tandis que les images liées renvoient à des fichiers séparés sur le disque. Pour changer le mode de stockage par défaut, consultez le paramètre « Incorporer les images locales dans le fichier de sauvegarde ».</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Image resolution</source>
        <translation>Résolution de l’image</translation>
    </message>
    <message>
        <source>Downscale images that exceed the set maximum dimensions or disable any existing downscaling.&lt;br&gt;&lt;br&gt;Downscaling does not alter image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>Réduisez les images qui dépassent les dimensions maximales indiquées ou désactivez toute réduction existante.&lt;br&gt;&lt;br&gt;La réduction ne modifie pas les données d’image. Pour rendre le changement de résolution permanent et réduire la taille du fichier, activez la réduction avec Optimiser les images.</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>Largeur maximale</translation>
    </message>
    <message>
        <source>Images that exceed the set width will be downscaled.</source>
        <translation>Les images plus larges que la valeur indiquée seront réduites.</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>Hauteur maximale</translation>
    </message>
    <message>
        <source>Images that exceed the set height will be downscaled.</source>
        <translation>Les images plus hautes que la valeur indiquée seront réduites.</translation>
    </message>
    <message>
        <source>Discard cropped data</source>
        <translation>Abandonner les données rognées</translation>
    </message>
    <message>
        <source>Cropped pixels will be deleted/discarded from cropped images.</source>
        <translation>Les pixels rognés seront supprimés des images rognées.</translation>
    </message>
    <message>
        <source>Image data location</source>
        <translation>Emplacement des données d’image</translation>
    </message>
    <message>
        <source>&lt;b&gt;Link&lt;/b&gt; stores image data at an external location and reference them from the save file. Will export all previously embedded images and/or change location of already linked images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Embed&lt;/b&gt; stores image data directly within the save file. Will embed any previously linked images.</source>
        <translation>&lt;b&gt;Lier&lt;/b&gt; stocke les données d’image à un emplacement externe et y renvoie depuis le fichier de sauvegarde. Exporte toutes les images incorporées et/ou déplace les images déjà liées.&lt;br&gt;&lt;br&gt;&lt;b&gt;Incorporer&lt;/b&gt; stocke les données d’image directement dans le fichier de sauvegarde. Incorpore toutes les images liées.</translation>
    </message>
    <message>
        <source>Relink already linked images</source>
        <translation>Relier les images déjà liées</translation>
    </message>
    <message>
        <source>If an image is linked, selecting this option will create a new copy at the chosen location and update the link accordingly.</source>
        <translation>Si une image est liée, cette option crée une nouvelle copie à l’emplacement choisi et met à jour le lien.</translation>
    </message>
    <message>
        <source>Link to existing sources</source>
        <translation>Lier aux sources existantes</translation>
    </message>
    <message>
        <source>If an embedded images&apos; source exists on a local disk, link to that instead of exporting the embedded image to the save location.</source>
        <translation>Si la source d’une image incorporée existe sur un disque local, la lier au lieu d’exporter l’image incorporée vers l’emplacement d’enregistrement.</translation>
    </message>
    <message>
        <source>Replace existing images</source>
        <translation>Remplacer les images existantes</translation>
    </message>
    <message>
        <source>Choose whether to overwrite existing images at the destination or assign a unique name when exporting.</source>
        <translation>Choisissez de remplacer les images existantes à la destination ou de leur attribuer un nom unique lors de l’export.</translation>
    </message>
    <message>
        <source>Invalid export directory, please select an existing location.</source>
        <translation>Dossier d’export non valide, veuillez choisir un emplacement existant.</translation>
    </message>
    <message>
        <source>Apply image modifications</source>
        <translation>Appliquer les modifications aux images</translation>
    </message>
    <message numerus="yes">
        <source>Changes will be applied on %n image(s).</source>
        <translation>
            <numerusform>Les modifications seront appliquées à %n image.</numerusform>
            <numerusform>Les modifications seront appliquées à %n images.</numerusform>
        </translation>
    </message>
    <message>
        <source>This change can&apos;t be undone.</source>
        <translation>Cette modification est irréversible.</translation>
    </message>
    <message>
        <source>This feature is in beta and may be unstable, it&apos;s recommended to back up your scene before using the feature.</source>
        <translation>Cette fonctionnalité est en bêta et peut être instable ; il est recommandé de sauvegarder votre scène avant de l’utiliser.</translation>
    </message>
</context>
<context>
    <name>ImageManagementHandler</name>
    <message>
        <source>Images were modified successfully!</source>
        <translation>Les images ont été modifiées !</translation>
    </message>
</context>
<context>
    <name>ImageManagementPreview</name>
    <message numerus="yes">
        <source>%n image(s) will be affected</source>
        <translation>
            <numerusform>%n image concernée</numerusform>
            <numerusform>%n images concernées</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %0</source>
        <translation>Sélection : %0</translation>
    </message>
    <message>
        <source>Images: %0</source>
        <translation>Images : %0</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>No images will be affected by the selected settings.</source>
        <translation>Aucune image ne sera concernée par les paramètres choisis.</translation>
    </message>
    <message>
        <source>Original image file data will be altered due to Optimize image settings.</source>
        <translation>Les données des fichiers d’image d’origine seront modifiées par les paramètres d’optimisation.</translation>
    </message>
    <message numerus="yes">
        <source>Used by %n item(s) in the scene.</source>
        <translation>
            <numerusform>Utilisée par %n élément de la scène.</numerusform>
            <numerusform>Utilisée par %n éléments de la scène.</numerusform>
        </translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Emplacement</translation>
    </message>
    <message>
        <source>Discard crop data</source>
        <translation>Abandonner le rognage</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Après</translation>
    </message>
</context>
<context>
    <name>ImageModifier</name>
    <message>
        <source>Modifying images</source>
        <translation>Modification des images</translation>
    </message>
</context>
<context>
    <name>KeyBinder</name>
    <message>
        <source>Remove alias</source>
        <translation>Supprimer l’alias</translation>
    </message>
    <message>
        <source>Add alias</source>
        <translation>Ajouter un alias</translation>
    </message>
    <message>
        <source>System global shortcut.</source>
        <translation>Raccourci global du système.</translation>
    </message>
    <message>
        <source>Bind error</source>
        <translation>Erreur d’affectation</translation>
    </message>
    <message>
        <source>%0 can&apos;t be bound to left mouse button only. Doing this would impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>%0 ne peut pas être affecté au seul bouton gauche de la souris. Vous ne pourriez plus cliquer sur les éléments de l’interface comme les boutons ou les champs de saisie.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Bind warning</source>
        <translation>Avertissement d’affectation</translation>
    </message>
    <message>
        <source>Are you sure you want to bind %0 to the left mouse button only? Doing this might impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>Voulez-vous vraiment affecter %0 au seul bouton gauche de la souris ? Vous pourriez avoir du mal à cliquer sur les éléments de l’interface comme les boutons ou les champs de saisie.</translation>
    </message>
    <message>
        <source>Bind</source>
        <translation>Affecter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind %0?</source>
        <translation>Voulez-vous vraiment retirer le raccourci de %0 ?</translation>
    </message>
    <message>
        <source>Binding is already in use by:</source>
        <translation>Ce raccourci est déjà utilisé par :</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind them?</source>
        <translation>Voulez-vous vraiment retirer leurs raccourcis ?</translation>
    </message>
    <message>
        <source>Unbind warning</source>
        <translation>Avertissement de retrait du raccourci</translation>
    </message>
    <message>
        <source>Unbind</source>
        <translation>Retirer le raccourci</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the alias %0 from %1?</source>
        <translation>Voulez-vous vraiment supprimer l’alias %0 de %1 ?</translation>
    </message>
    <message>
        <source>System global</source>
        <translation>Global au système</translation>
    </message>
    <message>
        <source>Makes the shortcut work no matter which application is currently in focus on your desktop.</source>
        <translation>Le raccourci fonctionne quelle que soit l’application active sur votre bureau.</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>Vide</translation>
    </message>
    <message>
        <source>Mouse buttons</source>
        <translation>Boutons de la souris</translation>
    </message>
    <message>
        <source>Mouse buttons can be used for both continuous and trigger actions. Extra mouse buttons can also be bound.</source>
        <translation>Les boutons de la souris peuvent servir aux actions continues comme aux actions déclenchées. Les boutons supplémentaires peuvent aussi être affectés.</translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation>Touches du clavier</translation>
    </message>
    <message>
        <source>Specifies which keyboard keys that needs to be pressed to trigger the action.&lt;br&gt;&lt;br&gt;For non-English letter keys Brimlow will try to figure out if it is a standard shortcut key or, if not, allow you to use that letter key when binding your shortcuts.</source>
        <translation>Indique les touches du clavier à presser pour déclencher l’action.&lt;br&gt;&lt;br&gt;Pour les lettres non anglaises, Brimlow tente de déterminer s’il s’agit d’une touche de raccourci standard ; sinon, vous pouvez utiliser cette lettre dans vos raccourcis.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Add alias for %0</source>
        <translation>Ajouter un alias à %0</translation>
    </message>
    <message>
        <source>Rebind %0</source>
        <translation>Réaffecter %0</translation>
    </message>
    <message>
        <source>Selected shortcut conflicts with a shortcut that you&apos;re currently editing. Assign a different shortcut or finish editing the previous shortcut first.</source>
        <translation>Le raccourci choisi est en conflit avec un raccourci en cours de modification. Choisissez un autre raccourci ou terminez d’abord la modification du précédent.</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Licenses</source>
        <translation>Licences</translation>
    </message>
</context>
<context>
    <name>LicenseTabContent</name>
    <message>
        <source>Version: %0</source>
        <translation>Version : %0</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%0&quot;&gt;Website&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%0&quot;&gt;Site web&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>Log</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>Enregistrer le journal</translation>
    </message>
    <message>
        <source>Select log file name</source>
        <translation>Choisir le nom du fichier journal</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>Fichier journal</translation>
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
        <translation>Paramètres</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Untitled</source>
        <translation>Sans titre</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before exiting?</source>
        <translation>La scène actuelle contient des modifications non enregistrées. Voulez-vous les enregistrer avant de quitter ?</translation>
    </message>
    <message>
        <source>Please wait, still loading...</source>
        <translation>Veuillez patienter, chargement en cours...</translation>
    </message>
    <message>
        <source>Canvas locked</source>
        <translation>Toile verrouillée</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before clearing?</source>
        <translation>La scène actuelle contient des modifications non enregistrées. Voulez-vous les enregistrer avant de tout effacer ?</translation>
    </message>
    <message>
        <source>Canceling</source>
        <translation>Annulation</translation>
    </message>
    <message>
        <source>Disable this mode by giving the Brimlow window focus.</source>
        <translation>Donnez le focus à la fenêtre de Brimlow pour désactiver ce mode.</translation>
    </message>
    <message>
        <source>The only way to disable this mode will be through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>Ce mode ne pourra être désactivé que par le bouton de la miniature de la barre des tâches ou le raccourci clavier (%0).</translation>
    </message>
    <message>
        <source>Are you sure you want Brimlow to ignore mouse events?</source>
        <translation>Voulez-vous vraiment que Brimlow ignore la souris ?</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>Transparent à la souris</translation>
    </message>
    <message>
        <source>Transparent to mouse enabled</source>
        <translation>Transparence à la souris activée</translation>
    </message>
    <message>
        <source>Transparent to mouse disabled</source>
        <translation>Transparence à la souris désactivée</translation>
    </message>
    <message>
        <source>Are you sure you want to enable Overlay mode?</source>
        <translation>Voulez-vous vraiment activer le mode superposition ?</translation>
    </message>
    <message>
        <source>To add images in Overlay Mode either drag drop onto existing images or use the open images action (%1)</source>
        <translation>Pour ajouter des images en mode superposition, déposez-les sur des images existantes ou utilisez l’action Ouvrir des images (%1)</translation>
    </message>
    <message>
        <source>Disable this mode through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>Désactivez ce mode avec le bouton de la miniature de la barre des tâches ou le raccourci clavier (%0).</translation>
    </message>
    <message>
        <source>Overlay mode</source>
        <translation>Mode superposition</translation>
    </message>
    <message>
        <source>Overlay mode enabled</source>
        <translation>Mode superposition activé</translation>
    </message>
    <message>
        <source>Overlay mode disabled</source>
        <translation>Mode superposition désactivé</translation>
    </message>
    <message>
        <source>Help improve Brimlow with data?</source>
        <translation>Aider à améliorer Brimlow avec des données ?</translation>
    </message>
    <message>
        <source>Don&apos;t allow</source>
        <translation>Refuser</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>Autoriser</translation>
    </message>
    <message>
        <source>Help us make Brimlow better by sending anonymous data and statistics about usage. No personal data or images will be sent. You can turn this off at any time in settings.</source>
        <translation>Aidez-nous à améliorer Brimlow en envoyant des données et statistiques d’utilisation anonymes. Aucune donnée personnelle ni image n’est envoyée. Vous pouvez désactiver cette option à tout moment dans les paramètres.</translation>
    </message>
    <message>
        <source> Learn more.</source>
        <translation>En savoir plus.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Image already exists</source>
        <translation>L’image existe déjà</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>Conserver les deux</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>Appliquer ce choix à toute la file</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>Mémoriser ce choix pour les prochains fichiers</translation>
    </message>
    <message>
        <source>A file named %0 already exists. Would you like to replace the existing image or keep both and rename the new image?</source>
        <translation>Un fichier nommé %0 existe déjà. Voulez-vous remplacer l’image existante ou conserver les deux en renommant la nouvelle image ?</translation>
    </message>
    <message>
        <source>Disable transparent to mouse mode</source>
        <translation>Désactiver la transparence à la souris</translation>
    </message>
    <message>
        <source>Enable transparent to mouse mode</source>
        <translation>Activer la transparence à la souris</translation>
    </message>
    <message>
        <source>Disable overlay mode</source>
        <translation>Désactiver le mode superposition</translation>
    </message>
    <message>
        <source>Enable overlay mode</source>
        <translation>Activer le mode superposition</translation>
    </message>
    <message>
        <source>Canvas locked, unlock with %0.</source>
        <translation>Toile verrouillée, déverrouillez-la avec %0.</translation>
    </message>
    <message>
        <source>Canvas locked, unlock through the context menu.</source>
        <translation>Toile verrouillée, déverrouillez-la depuis le menu contextuel.</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>Gérer</translation>
    </message>
    <message>
        <source>Configure custom optimization rules.</source>
        <translation>Configurer des règles d’optimisation personnalisées.</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>Désinstaller</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installer</translation>
    </message>
    <message>
        <source>View log</source>
        <translation>Voir le journal</translation>
    </message>
    <message>
        <source>Brimlow</source>
        <translation>Brimlow</translation>
    </message>
    <message>
        <source>Tray icon mode enabled!</source>
        <translation>Mode icône de notification activé !</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before updating?</source>
        <translation>La scène actuelle contient des modifications non enregistrées. Voulez-vous les enregistrer avant la mise à jour ?</translation>
    </message>
    <message>
        <source>Window locked</source>
        <translation>Fenêtre verrouillée</translation>
    </message>
    <message>
        <source>Window unlocked</source>
        <translation>Fenêtre déverrouillée</translation>
    </message>
    <message>
        <source>Canvas unlocked</source>
        <translation>Toile déverrouillée</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>Export réussi !</translation>
    </message>
    <message>
        <source>Save successful!</source>
        <translation>Enregistrement réussi !</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>Exporter la sélection en scène</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>Exporter la scène</translation>
    </message>
    <message>
        <source>Select location for temporary directory</source>
        <translation>Choisir l’emplacement du dossier temporaire</translation>
    </message>
    <message>
        <source>uninstall</source>
        <translation>désinstaller</translation>
    </message>
    <message>
        <source>install</source>
        <translation>installer</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>installées</translation>
    </message>
    <message>
        <source>uninstalled</source>
        <translation>désinstallées</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Vérification...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Mettre à jour</translation>
    </message>
    <message>
        <source>This will %0 file associations for .brw files in the file manager. Are you sure?</source>
        <translation>Cette action va %0 les associations de fichiers .brw dans le gestionnaire de fichiers. Continuer ?</translation>
    </message>
    <message>
        <source>Successfully %0 file associations. You might need to restart the file manager for this to take effect.</source>
        <translation>Associations de fichiers : %0. Il faudra peut-être redémarrer le gestionnaire de fichiers pour que cela prenne effet.</translation>
    </message>
    <message>
        <source>This will %0 the thumbnail provider for .brw files in the file manager. Are you sure?</source>
        <translation>Cette action va %0 le fournisseur de miniatures des fichiers .brw dans le gestionnaire de fichiers. Continuer ?</translation>
    </message>
    <message>
        <source>There is no language &quot;%1&quot;: the texts are shown in English.</source>
        <translation>Aucune langue nommée « %1 » : les textes s’affichent en anglais.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read.
It was kept as %2.
The settings start from their defaults.</source>
        <translation>Le fichier de paramètres %1 n’a pas pu être lu.
Il a été conservé sous %2.
Les paramètres repartent de leurs valeurs par défaut.</translation>
    </message>
    <message>
        <source>Some values in %1 did not fit.
These settings are back at their defaults:
%2</source>
        <translation>Certaines valeurs de %1 ne convenaient pas.
Ces paramètres sont revenus à leur valeur par défaut :
%2</translation>
    </message>
    <message>
        <source>Nothing could be read from the drop:
the program it came from handed over no data.
Try dropping again.</source>
        <translation>Rien n’a pu être lu dans ce dépôt :
le programme d’où il vient n’a transmis aucune donnée.
Réessayez de déposer.</translation>
    </message>
    <message>
        <source>The command line sets settings that Brimlow does not have.
They were not written:
%1</source>
        <translation>La ligne de commande définit des paramètres que Brimlow n’a pas.
Ils n’ont pas été écrits :
%1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 key bindings for an action.
Only the first %2 are used for:
%3</source>
        <translation>%1 contient plus de %2 raccourcis pour une action.
Seuls les %2 premiers sont utilisés pour :
%3</translation>
    </message>
</context>
<context>
    <name>NormalizeSourceWidgetAction</name>
    <message>
        <source>Average</source>
        <translation>Moyenne</translation>
    </message>
    <message>
        <source>From first</source>
        <translation>Depuis la première</translation>
    </message>
</context>
<context>
    <name>Note</name>
    <message>
        <source>Text color</source>
        <translation>Couleur du texte</translation>
    </message>
    <message>
        <source>Text highlight color</source>
        <translation>Couleur de surlignage</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Gras</translation>
    </message>
    <message>
        <source>Toggle bold text</source>
        <translation>Activer/désactiver le gras</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>Italique</translation>
    </message>
    <message>
        <source>Toggle italic text</source>
        <translation>Activer/désactiver l’italique</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>Souligné</translation>
    </message>
    <message>
        <source>Toggle text underline</source>
        <translation>Activer/désactiver le soulignement</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>Barré</translation>
    </message>
    <message>
        <source>Toggle text strikethrough</source>
        <translation>Activer/désactiver le barré</translation>
    </message>
    <message>
        <source>Insert link</source>
        <translation>Insérer un lien</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>Liste à puces</translation>
    </message>
    <message>
        <source>Toggle bulleted list</source>
        <translation>Activer/désactiver la liste à puces</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>Liste numérotée</translation>
    </message>
    <message>
        <source>Toggle numbered list</source>
        <translation>Activer/désactiver la liste numérotée</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>Liste de tâches</translation>
    </message>
    <message>
        <source>Toggle checklist</source>
        <translation>Activer/désactiver la liste de tâches</translation>
    </message>
    <message>
        <source>Increase indentation</source>
        <translation>Augmenter le retrait</translation>
    </message>
    <message>
        <source>Decrease indentation</source>
        <translation>Diminuer le retrait</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>Aligner à gauche</translation>
    </message>
    <message>
        <source>Align text left</source>
        <translation>Aligner le texte à gauche</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>Centrer</translation>
    </message>
    <message>
        <source>Align text center</source>
        <translation>Centrer le texte</translation>
    </message>
    <message>
        <source>Align justify</source>
        <translation>Justifier</translation>
    </message>
    <message>
        <source>Align text justify</source>
        <translation>Justifier le texte</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>Aligner à droite</translation>
    </message>
    <message>
        <source>Align text right</source>
        <translation>Aligner le texte à droite</translation>
    </message>
    <message>
        <source>Clear formatting</source>
        <translation>Effacer la mise en forme</translation>
    </message>
    <message>
        <source>Clear text formatting</source>
        <translation>Effacer la mise en forme du texte</translation>
    </message>
    <message>
        <source>Type &apos;* &apos; to start a new bulleted list.</source>
        <translation>Tapez &apos;* &apos; pour commencer une liste à puces.</translation>
    </message>
    <message>
        <source>Type &apos;1. &apos; to start a new numbered list.</source>
        <translation>Tapez &apos;1. &apos; pour commencer une liste numérotée.</translation>
    </message>
    <message>
        <source>Type &apos;[ ] &apos; to start a new checklist.</source>
        <translation>Tapez &apos;[ ] &apos; pour commencer une liste de tâches.</translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation>Augmenter la taille de police</translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation>Diminuer la taille de police</translation>
    </message>
    <message>
        <source>Select next font</source>
        <translation>Police suivante</translation>
    </message>
    <message>
        <source>Select previous font</source>
        <translation>Police précédente</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Text background color</source>
        <translation>Couleur d’arrière-plan du texte</translation>
    </message>
    <message>
        <source>Auto size</source>
        <translation>Taille automatique</translation>
    </message>
    <message>
        <source>Toggle note auto size</source>
        <translation>Activer/désactiver la taille automatique de la note</translation>
    </message>
    <message>
        <source>Toggle style</source>
        <translation>Changer de style</translation>
    </message>
    <message>
        <source>Toggle note style</source>
        <translation>Changer le style de la note</translation>
    </message>
    <message>
        <source>Multi Note</source>
        <translation>Notes multiples</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>NoteEditingToolbar</name>
    <message>
        <source>Nothing was pasted into the note: a note holds only text, and the clipboard holds none.
To paste a picture, finish editing the note and paste it onto the board.</source>
        <translation>Rien n’a été collé dans la note : une note ne contient que du texte, et le presse-papiers n’en contient pas.
Pour coller une image, terminez la modification de la note et collez-la sur le tableau.</translation>
    </message>
</context>
<context>
    <name>NoteToolbar</name>
    <message>
        <source>Select highlight color</source>
        <translation>Choisir la couleur de surlignage</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>Choisir la couleur d’arrière-plan</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>Choisir la couleur du texte</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>Confortable</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>Compact</translation>
    </message>
</context>
<context>
    <name>OrganizeMenu</name>
    <message>
        <source>Organize</source>
        <translation>Organiser</translation>
    </message>
    <message>
        <source>Send to...</source>
        <translation>Envoyer vers...</translation>
    </message>
    <message>
        <source>Arrange by...</source>
        <translation>Disposer par...</translation>
    </message>
    <message>
        <source>Align...</source>
        <translation>Aligner...</translation>
    </message>
    <message>
        <source>Distribute...</source>
        <translation>Répartir...</translation>
    </message>
    <message>
        <source>Normalize...</source>
        <translation>Uniformiser...</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste warning</source>
        <translation>Avertissement de collage</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>You are about to paste %0 characters into a note. This might significantly slow down performance. Are you sure you want to continue?</source>
        <translation>Vous allez coller %0 caractères dans une note. Cela peut fortement ralentir le programme. Voulez-vous vraiment continuer ?</translation>
    </message>
</context>
<context>
    <name>PasteLoader</name>
    <message>
        <source>Pasting</source>
        <translation>Collage</translation>
    </message>
    <message>
        <source>Sending paste data</source>
        <translation>Envoi des données à coller</translation>
    </message>
</context>
<context>
    <name>PlatformHandler</name>
    <message>
        <source>Brimlow scene</source>
        <translation>Scène Brimlow</translation>
    </message>
    <message>
        <source>Open scene</source>
        <translation>Ouvrir une scène</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>Ouvrir des images</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>Play / Pause</source>
        <translation>Lecture / Pause</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>Image suivante</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>Image précédente</translation>
    </message>
    <message>
        <source>Show all frames</source>
        <translation>Afficher toutes les images</translation>
    </message>
    <message>
        <source>x%0</source>
        <translation>x%0</translation>
    </message>
    <message>
        <source>Playback speed x%0</source>
        <translation>Vitesse de lecture x%0</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>Lecture</translation>
    </message>
</context>
<context>
    <name>PlaybackToolbar</name>
    <message>
        <source>Frame</source>
        <translation>Image</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>Délai</translation>
    </message>
</context>
<context>
    <name>ProgressWidget</name>
    <message>
        <source>Cancel load</source>
        <translation>Annuler le chargement</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the load operation?</source>
        <translation>Voulez-vous vraiment annuler le chargement ?</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>Chargement</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>Edited %n second(s) ago</source>
        <translation>
            <numerusform>Modifié il y a %n seconde</numerusform>
            <numerusform>Modifié il y a %n secondes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n minute(s) ago</source>
        <translation>
            <numerusform>Modifié il y a %n minute</numerusform>
            <numerusform>Modifié il y a %n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n hour(s) ago</source>
        <translation>
            <numerusform>Modifié il y a %n heure</numerusform>
            <numerusform>Modifié il y a %n heures</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n day(s) ago</source>
        <translation>
            <numerusform>Modifié il y a %n jour</numerusform>
            <numerusform>Modifié il y a %n jours</numerusform>
        </translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>Épingler</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>Exporter des images</translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation>Incorporée</translation>
    </message>
</context>
<context>
    <name>RecentFilesHandler</name>
    <message>
        <source>Remove from the list of recent files?</source>
        <translation>Retirer de la liste des fichiers récents ?</translation>
    </message>
</context>
<context>
    <name>RecentFilesWidget</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Parcourir</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Récents</translation>
    </message>
    <message>
        <source>Unpin recent file warning</source>
        <translation>Avertissement de détachement</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>Détacher</translation>
    </message>
    <message>
        <source>Are you sure you want to unpin the selected file? Since it hasn&apos;t been loaded in a while it won&apos;t show up in recent files after unpinning.</source>
        <translation>Voulez-vous vraiment détacher le fichier sélectionné ? Comme il n’a pas été chargé depuis longtemps, il n’apparaîtra plus dans les fichiers récents une fois détaché.</translation>
    </message>
    <message>
        <source>Remove recent file warning</source>
        <translation>Avertissement de retrait</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected file from the list of recent files?</source>
        <translation>Voulez-vous vraiment retirer le fichier sélectionné de la liste des fichiers récents ?</translation>
    </message>
</context>
<context>
    <name>RegularFileReader</name>
    <message>
        <source>Not a regular file.</source>
        <translation>Ce n’est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The file is too large (%0 bytes).</source>
        <translation>Le fichier est trop volumineux (%0 octets).</translation>
    </message>
</context>
<context>
    <name>RelinkDialog</name>
    <message>
        <source>Missing external images</source>
        <translation>Images externes manquantes</translation>
    </message>
    <message>
        <source>Some local images could not be opened. Re-link or replace them below.</source>
        <translation>Certaines images locales n’ont pas pu être ouvertes. Reliez-les ou remplacez-les ci-dessous.</translation>
    </message>
    <message>
        <source>You can double click missing images later to re-link them.</source>
        <translation>Vous pourrez double-cliquer plus tard sur les images manquantes pour les relier.</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Raison</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Delete unresolved</source>
        <translation>Supprimer les non résolues</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Re-link folder</source>
        <translation>Relier un dossier</translation>
    </message>
    <message>
        <source>Re-link</source>
        <translation>Relier</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
    <message>
        <source>Delete unresolved warning</source>
        <translation>Avertissement de suppression</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all unresolved missing images?&lt;br&gt;&lt;br&gt;If you keep them they can be re-linked at a later time.</source>
        <translation>Voulez-vous vraiment supprimer toutes les images manquantes non résolues ?&lt;br&gt;&lt;br&gt;Si vous les conservez, vous pourrez les relier plus tard.</translation>
    </message>
</context>
<context>
    <name>RelinkHandler</name>
    <message>
        <source>Relink %0</source>
        <translation>Relier %0</translation>
    </message>
    <message>
        <source>or %0</source>
        <translation>ou %0</translation>
    </message>
    <message>
        <source>or use the context menu</source>
        <translation>ou utilisez le menu contextuel</translation>
    </message>
    <message>
        <source>to open re-link window</source>
        <translation>pour ouvrir la fenêtre de reliaison</translation>
    </message>
    <message>
        <source>Replace %0</source>
        <translation>Remplacer %0</translation>
    </message>
</context>
<context>
    <name>RelinkTableDelegate</name>
    <message>
        <source>Re-linking...</source>
        <translation>Reliaison...</translation>
    </message>
    <message>
        <source>Successfully re-linked!</source>
        <translation>Reliée avec succès !</translation>
    </message>
    <message>
        <source>Could not find image on disk.</source>
        <translation>Image introuvable sur le disque.</translation>
    </message>
    <message>
        <source>Failed to open file: %0</source>
        <translation>Impossible d’ouvrir le fichier : %0</translation>
    </message>
</context>
<context>
    <name>Relinker</name>
    <message>
        <source>Relinking image</source>
        <translation>Reliaison de l’image</translation>
    </message>
</context>
<context>
    <name>RemoveRecentDialog</name>
    <message>
        <source>Could not open file</source>
        <translation>Impossible d’ouvrir le fichier</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>Retirer des récents</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Conserver</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>File to overwrite is not writable: %0</source>
        <translation>Le fichier à remplacer n’est pas accessible en écriture : %0</translation>
    </message>
    <message>
        <source>Source file %0 does not exist.</source>
        <translation>Le fichier source %0 n’existe pas.</translation>
    </message>
    <message>
        <source>Could not create temporary save file %0: %1</source>
        <translation>Impossible de créer le fichier de sauvegarde temporaire %0 : %1</translation>
    </message>
    <message>
        <source>Not enough free space on &apos;%0&apos;. Required: %1, available: %2.</source>
        <translation>Espace libre insuffisant sur « %0 ». Requis : %1, disponible : %2.</translation>
    </message>
    <message>
        <source>Source file %0 can not be copied to %1: %2.</source>
        <translation>Le fichier source %0 ne peut pas être copié vers %1 : %2.</translation>
    </message>
    <message>
        <source>Writing aborted by application.</source>
        <translation>Écriture interrompue par l’application.</translation>
    </message>
    <message>
        <source>Could not overwrite save file %0: %1</source>
        <translation>Impossible de remplacer le fichier de sauvegarde %0 : %1</translation>
    </message>
    <message>
        <source>The copy ended early</source>
        <translation>La copie s’est terminée prématurément</translation>
    </message>
    <message>
        <source>The name %0 holds bytes that are not valid UTF-8: Brimlow cannot write a file of that name. Choose another name.</source>
        <translation>Le nom %0 contient des octets qui ne sont pas de l’UTF-8 valide : Brimlow ne peut pas écrire de fichier sous ce nom. Choisissez un autre nom.</translation>
    </message>
    <message>
        <source>%0 was saved, but the system could not confirm that it reached the disk: %1</source>
        <translation>%0 a été enregistré, mais le système n’a pas pu confirmer qu’il a atteint le disque : %1</translation>
    </message>
</context>
<context>
    <name>SaveFileLoader</name>
    <message>
        <source>Attempting to recover scene</source>
        <translation>Tentative de récupération de la scène</translation>
    </message>
    <message>
        <source>Opening scene</source>
        <translation>Ouverture de la scène</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0). Some features are unavailable until Brimlow is updated.</source>
        <translation>Ce fichier Brimlow provient d’une version plus récente de Brimlow (%0). Certaines fonctionnalités sont indisponibles tant que Brimlow n’est pas mis à jour.</translation>
    </message>
    <message>
        <source>Saving scene</source>
        <translation>Enregistrement de la scène</translation>
    </message>
    <message>
        <source>This might take longer than usual.</source>
        <translation>Cela peut prendre plus de temps que d’habitude.</translation>
    </message>
    <message>
        <source>A legacy scene file holds at most %0 items and %0 images.</source>
        <translation>Un ancien fichier de scène contient au plus %0 éléments et %0 images.</translation>
    </message>
    <message>
        <source>Updating incorrect metadata...</source>
        <translation>Mise à jour des métadonnées incorrectes...</translation>
    </message>
    <message>
        <source>Updating format information...</source>
        <translation>Mise à jour des informations de format...</translation>
    </message>
    <message>
        <source>Failed updating image data, trying to rebuild it...</source>
        <translation>Échec de la mise à jour des données d’image, tentative de reconstruction...</translation>
    </message>
    <message>
        <source>Scanning for images</source>
        <translation>Recherche d’images</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>Tentative de récupération des images</translation>
    </message>
    <message>
        <source>%0 and %1 more</source>
        <translation>%0 et %1 de plus</translation>
    </message>
    <message>
        <source>The restored board is not tied to %0, so that saving it does not replace that file. Save it under a new name.</source>
        <translation>Le tableau restauré n&apos;est pas lié à %0, afin que son enregistrement ne remplace pas ce fichier. Enregistrez-le sous un nouveau nom.</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave are damaged: their bytes differ from what was stored. They show as missing pictures, to relink to a whole copy: %2.</source>
        <translation>%0 des %1 images de cette sauvegarde automatique sont endommagées : leurs octets diffèrent de ceux enregistrés. Elles apparaissent comme des images manquantes, à relier à une copie intacte : %2.</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave were stored without a checksum and could not be checked: %2.</source>
        <translation>%0 des %1 images de cette sauvegarde automatique ont été enregistrées sans somme de contrôle et n’ont pas pu être vérifiées : %2.</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this board are damaged: their bytes differ from what the board recorded for them. Without anyone to answer whether to open it anyway, it is not opened: %2.</source>
        <translation>%0 des %1 images de ce tableau sont endommagées : leurs octets diffèrent de ce que le tableau a enregistré pour elles. Sans personne pour répondre s’il faut l’ouvrir malgré tout, il n’est pas ouvert : %2.</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow. Some features are unavailable until Brimlow is updated.</source>
        <translation>Ce fichier Brimlow provient d’une version plus récente de Brimlow. Certaines fonctionnalités sont indisponibles tant que Brimlow n’est pas mis à jour.</translation>
    </message>
    <message>
        <source>Checking pictures... %0%</source>
        <translation>Vérification des images... %0 %</translation>
    </message>
</context>
<context>
    <name>SaveLoadHandler</name>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;save&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>Voulez-vous vraiment &lt;b&gt;enregistrer&lt;/b&gt; automatiquement les modifications non enregistrées à la fermeture d’une scène ?</translation>
    </message>
    <message>
        <source>Yes, always save</source>
        <translation>Oui, toujours enregistrer</translation>
    </message>
    <message>
        <source>No, always ask</source>
        <translation>Non, toujours demander</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;discard&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>Voulez-vous vraiment &lt;b&gt;abandonner&lt;/b&gt; automatiquement les modifications non enregistrées à la fermeture d’une scène ?</translation>
    </message>
    <message>
        <source>Yes, always discard</source>
        <translation>Oui, toujours abandonner</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Unsaved warning</source>
        <translation>Modifications non enregistrées</translation>
    </message>
    <message>
        <source>Legacy Brimlow scene</source>
        <translation>Ancienne scène Brimlow</translation>
    </message>
    <message>
        <source>Brimlow scene</source>
        <translation>Scène Brimlow</translation>
    </message>
    <message>
        <source>Save scene</source>
        <translation>Enregistrer la scène</translation>
    </message>
    <message>
        <source>Save warning</source>
        <translation>Avertissement d’enregistrement</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuer</translation>
    </message>
    <message>
        <source>Legacy save format can be opened with older versions of Brimlow but might not support some newer features. Are you sure you want to continue?</source>
        <translation>L’ancien format de sauvegarde peut être ouvert par d’anciennes versions de Brimlow, mais ne prend peut-être pas en charge certaines fonctionnalités récentes. Voulez-vous vraiment continuer ?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>The file you are about to overwrite is write protected. Do you want to try to overwrite it anyway?</source>
        <translation>Le fichier que vous allez remplacer est protégé en écriture. Voulez-vous quand même essayer de le remplacer ?</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before loading?</source>
        <translation>La scène actuelle contient des modifications non enregistrées. Voulez-vous les enregistrer avant le chargement ?</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorer</translation>
    </message>
    <message>
        <source>External change detected</source>
        <translation>Modification externe détectée</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>Recharger</translation>
    </message>
    <message>
        <source>This scene has been changed externally, do you want to reload it?</source>
        <translation>Cette scène a été modifiée en dehors de Brimlow, voulez-vous la recharger ?</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>AVERTISSEMENT</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Enregistrer sous</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it. Are you sure you want to overwrite it?</source>
        <translation>Le fichier que vous essayez de remplacer a été modifié en dehors de Brimlow depuis son ouverture. Voulez-vous vraiment le remplacer ?</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt (incorrect signature).</source>
        <translation>Le fichier que vous essayez d’ouvrir est peut-être corrompu (signature incorrecte).</translation>
    </message>
    <message>
        <source>Brimlow can attempt to recover as much data as possible, do you want to continue?</source>
        <translation>Brimlow peut tenter de récupérer autant de données que possible, voulez-vous continuer ?</translation>
    </message>
    <message>
        <source>Try to recover</source>
        <translation>Tenter la récupération</translation>
    </message>
    <message>
        <source>Load error</source>
        <translation>Erreur de chargement</translation>
    </message>
    <message>
        <source>Open anyway (unstable)</source>
        <translation>Ouvrir quand même (instable)</translation>
    </message>
    <message>
        <source>What would you like to do?</source>
        <translation>Que voulez-vous faire ?</translation>
    </message>
    <message>
        <source>Attempt to recover the image data by force loading only the images(notes and image positions will be lost).</source>
        <translation>Tenter de récupérer les données d’image en forçant le chargement des images seules (les notes et les positions des images seront perdues).</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>Ouvrir quand même</translation>
    </message>
    <message>
        <source>(not recommended)</source>
        <translation>(déconseillé)</translation>
    </message>
    <message>
        <source>Might make Brimlow unstable, cause a crash or create a corrupt save file.</source>
        <translation>Peut rendre Brimlow instable, provoquer un plantage ou créer un fichier de sauvegarde corrompu.</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt.</source>
        <translation>Le fichier que vous essayez d’ouvrir est peut-être corrompu.</translation>
    </message>
    <message>
        <source>You are about to overwrite a file saved with a newer version of Brimlow (%0). This will discard any uses of new features in this scene, are you sure you want to overwrite it?</source>
        <translation>Vous allez remplacer un fichier enregistré avec une version plus récente de Brimlow (%0). Les nouvelles fonctionnalités utilisées dans cette scène seront perdues. Voulez-vous vraiment le remplacer ?</translation>
    </message>
    <message>
        <source>Convert to new format</source>
        <translation>Convertir au nouveau format</translation>
    </message>
    <message>
        <source>Legacy save format</source>
        <translation>Ancien format de sauvegarde</translation>
    </message>
    <message>
        <source>Keep old format</source>
        <translation>Garder l’ancien format</translation>
    </message>
    <message>
        <source>Remember my choice for this file</source>
        <translation>Mémoriser mon choix pour ce fichier</translation>
    </message>
    <message>
        <source>This file was saved in an older version of Brimlow.</source>
        <translation>Ce fichier a été enregistré avec une ancienne version de Brimlow.</translation>
    </message>
    <message>
        <source>Convert to the new file format for:</source>
        <translation>Convertir au nouveau format de fichier pour :</translation>
    </message>
    <message>
        <source>Faster saving and loading</source>
        <translation>Un enregistrement et un chargement plus rapides</translation>
    </message>
    <message>
        <source>Less disk space usage</source>
        <translation>Moins d’espace disque utilisé</translation>
    </message>
    <message>
        <source>Original image file formats are kept (instead of png conversion)</source>
        <translation>Les formats d’origine des fichiers d’image sont conservés (au lieu d’une conversion en PNG)</translation>
    </message>
    <message>
        <source>Once converted, this scene can no longer be opened in older versions of Brimlow.</source>
        <translation>Une fois convertie, cette scène ne peut plus être ouverte dans les anciennes versions de Brimlow.</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it and is no longer recognized as a Brimlow scene. Are you sure you want to overwrite it?</source>
        <translation>Le fichier que vous essayez de remplacer a été modifié en dehors de Brimlow depuis son ouverture et n’est plus reconnu comme une scène Brimlow. Voulez-vous vraiment le remplacer ?</translation>
    </message>
    <message>
        <source>Open warning</source>
        <translation>Avertissement d’ouverture</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The folder of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>Le dossier de ce tableau, %0, n’existe plus : il a été renommé, déplacé ou supprimé. Choisissez où enregistrer le tableau.</translation>
    </message>
    <message>
        <source>The file of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>Le fichier de ce tableau, %0, n’existe plus : il a été renommé, déplacé ou supprimé. Choisissez où enregistrer le tableau.</translation>
    </message>
    <message>
        <source>Without anyone to answer whether to recover it, it is not opened.</source>
        <translation>Sans personne pour répondre s’il faut le récupérer, il n’est pas ouvert.</translation>
    </message>
</context>
<context>
    <name>SceneSerializerSqlite</name>
    <message>
        <source>Optimizing save file</source>
        <translation>Optimisation du fichier de sauvegarde</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>Tentative de récupération des images</translation>
    </message>
    <message>
        <source>Scanning file</source>
        <translation>Analyse du fichier</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Application opacity</source>
        <translation>Opacité de l’application</translation>
    </message>
    <message>
        <source>Globally adjust opacity of the window.</source>
        <translation>Règle l’opacité de la fenêtre dans son ensemble.</translation>
    </message>
    <message>
        <source>Rounded window corners</source>
        <translation>Coins de fenêtre arrondis</translation>
    </message>
    <message>
        <source>Set window style on all windows except the main window.</source>
        <translation>S’applique à toutes les fenêtres sauf la fenêtre principale.</translation>
    </message>
    <message>
        <source>Application font</source>
        <translation>Police de l’application</translation>
    </message>
    <message>
        <source>Secondary background</source>
        <translation>Arrière-plan secondaire</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Arrière-plan</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>Bordure</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Sélection</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Text hover</source>
        <translation>Texte survolé</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Menu background</source>
        <translation>Arrière-plan des menus</translation>
    </message>
    <message>
        <source>Menu border</source>
        <translation>Bordure des menus</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Principale</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>Secondaire</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Succès</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>Danger</translation>
    </message>
    <message>
        <source>Input background</source>
        <translation>Arrière-plan des champs</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Sombre</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Clair</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>Verre</translation>
    </message>
    <message>
        <source>Custom1</source>
        <translation>Perso 1</translation>
    </message>
    <message>
        <source>Custom2</source>
        <translation>Perso 2</translation>
    </message>
    <message>
        <source>Custom3</source>
        <translation>Perso 3</translation>
    </message>
    <message>
        <source>Custom4</source>
        <translation>Perso 4</translation>
    </message>
    <message>
        <source>Toggle visibility and snapping to the grid.</source>
        <translation>Affiche la grille et y aimante les éléments.</translation>
    </message>
    <message>
        <source>Enables precise placement in relation to the grid.</source>
        <translation>Permet un placement précis par rapport à la grille.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apparence</translation>
    </message>
    <message>
        <source>Item background</source>
        <translation>Arrière-plan des éléments</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Grille</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>Toile</translation>
    </message>
    <message>
        <source>Canvas background</source>
        <translation>Arrière-plan de la toile</translation>
    </message>
    <message>
        <source>Auto optimize imported images</source>
        <translation>Optimiser automatiquement les images importées</translation>
    </message>
    <message>
        <source>Automatically downscale or convert images when they are added to a scene to reduce resource usage, load times and file sizes. Select a preset in the drop down or define custom rules with the configure button.&lt;br&gt;&lt;br&gt;&lt;b&gt;Off&lt;/b&gt; don&apos;t optimize.&lt;br&gt;&lt;br&gt;&lt;b&gt;Large image warning&lt;/b&gt; shows a warning when an image larger than 20mb is loaded, and asks if it should be converted to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimize large images&lt;/b&gt; automatically converts images larger than 20mb to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Always optimize&lt;/b&gt; automatically converts all images to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Custom&lt;/b&gt; uses the rules configured with the configure button.&lt;br&gt;&lt;br&gt;Note that this setting only applies to images added to a scene. Images already in a scene are not affected by this setting, they can be managed with the manage images dialog instead.</source>
        <translation>Réduit ou convertit automatiquement les images ajoutées à une scène pour diminuer les ressources utilisées, les temps de chargement et la taille des fichiers. Choisissez un préréglage dans la liste ou définissez des règles personnalisées avec le bouton de configuration.&lt;br&gt;&lt;br&gt;&lt;b&gt;Désactivé&lt;/b&gt; n’optimise rien.&lt;br&gt;&lt;br&gt;&lt;b&gt;Avertissement pour les grandes images&lt;/b&gt; affiche un avertissement quand une image de plus de 20 Mo est chargée et propose de la convertir en JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimiser les grandes images&lt;/b&gt; convertit automatiquement en JPG/PNG les images de plus de 20 Mo.&lt;br&gt;&lt;br&gt;&lt;b&gt;Toujours optimiser&lt;/b&gt; convertit automatiquement toutes les images en JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Personnalisé&lt;/b&gt; utilise les règles configurées avec le bouton de configuration.&lt;br&gt;&lt;br&gt;Ce paramètre ne s’applique qu’aux images ajoutées à une scène. Les images déjà présentes ne sont pas concernées ; elles peuvent être gérées dans la fenêtre Gérer les images.</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow.</source>
        <translation>Durée d’affichage de chaque image dans un diaporama.</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Step order</source>
        <translation>Ordre</translation>
    </message>
    <message>
        <source>Set in which order images should be shown in the slideshow.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordered&lt;/b&gt; shows images in the order in the hierarchy view.&lt;br&gt;&lt;br&gt;&lt;b&gt;Shuffle&lt;/b&gt; will randomize the order, but make sure every image is shown once before looping.&lt;br&gt;&lt;br&gt;&lt;b&gt;Random&lt;/b&gt; shows images in a completely random order.</source>
        <translation>Ordre d’affichage des images dans le diaporama.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordonné&lt;/b&gt; affiche les images dans l’ordre de la hiérarchie.&lt;br&gt;&lt;br&gt;&lt;b&gt;Mélangé&lt;/b&gt; les affiche dans un ordre aléatoire, mais chaque image est montrée une fois avant de recommencer.&lt;br&gt;&lt;br&gt;&lt;b&gt;Aléatoire&lt;/b&gt; les affiche dans un ordre entièrement aléatoire.</translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation>Ordonné</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>Mélangé</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Aléatoire</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>Fondu</translation>
    </message>
    <message>
        <source>Set which part of the slideshow controls UI should fade out when inactive. Set to &lt;b&gt;Controls&lt;/b&gt; to keep the timer ring visible.</source>
        <translation>Partie des commandes du diaporama qui disparaît en fondu quand elles sont inactives. Choisissez &lt;b&gt;Commandes&lt;/b&gt; pour garder l’anneau du minuteur visible.</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>Commandes</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Select all text on note edit</source>
        <translation>Tout sélectionner en modifiant une note</translation>
    </message>
    <message>
        <source>Set whether double clicking on a note selects all text or only enters edit mode.</source>
        <translation>Choisit si un double-clic sur une note sélectionne tout le texte ou passe seulement en modification.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>D’origine</translation>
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
        <translation>Afficher les récents au démarrage</translation>
    </message>
    <message>
        <source>Toggle whether to show recently opened files and their thumbnails when no scene is open.</source>
        <translation>Affiche ou non les fichiers récemment ouverts et leurs miniatures quand aucune scène n’est ouverte.</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>Performances</translation>
    </message>
    <message>
        <source>Saving and loading</source>
        <translation>Enregistrement et chargement</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenêtre</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>Raccourcis clavier</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Système</translation>
    </message>
    <message>
        <source>Temporary directory changes will only take effect after restarting Brimlow.</source>
        <translation>La modification du dossier temporaire ne prend effet qu’après le redémarrage de Brimlow.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Restores all settings available in the settings dialog to default.</source>
        <translation>Rétablit les valeurs par défaut de tous les paramètres de la fenêtre des paramètres.</translation>
    </message>
    <message>
        <source>Warning dialogs</source>
        <translation>Fenêtres d’avertissement</translation>
    </message>
    <message>
        <source>This will reset all &apos;don&apos;t show again&apos; and &apos;remember my choice&apos; checkboxes in warning dialogs.</source>
        <translation>Réinitialise toutes les cases « Ne plus afficher » et « Mémoriser mon choix » des fenêtres d’avertissement.</translation>
    </message>
    <message>
        <source>Restores the default color theme and window appearance settings.</source>
        <translation>Rétablit le thème de couleurs et les paramètres d’apparence de la fenêtre par défaut.</translation>
    </message>
    <message>
        <source>Restores the default keyboard shortcuts.</source>
        <translation>Rétablit les raccourcis clavier par défaut.</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Mises à jour</translation>
    </message>
    <message>
        <source>File association (.brw)</source>
        <translation>Association de fichiers (.brw)</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>Journalisation</translation>
    </message>
    <message>
        <source>Drag and drop items into groups</source>
        <translation>Glisser-déposer des éléments dans les groupes</translation>
    </message>
    <message>
        <source>Enable or disable drag and drop to insert items into groups. When disabled, add items to groups via the Hierarchy view.</source>
        <translation>Active ou désactive le glisser-déposer pour insérer des éléments dans les groupes. S’il est désactivé, ajoutez les éléments aux groupes depuis la hiérarchie.</translation>
    </message>
    <message>
        <source>Clipboard copy image max size</source>
        <translation>Taille max. des images copiées</translation>
    </message>
    <message>
        <source>Limit clipboard copy image size to the set pixel limit to speed up copying and use less system resources.</source>
        <translation>Limite la taille des images copiées dans le presse-papiers au nombre de pixels indiqué pour accélérer la copie et économiser les ressources du système.</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Disable downscaling</source>
        <translation>Désactiver la réduction</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Select which image format to convert the image to. Optimal will pick between JPG or PNG depending on the presence of an alpha channel.</source>
        <translation>Choisissez le format vers lequel convertir l’image. Optimal choisit entre JPG et PNG selon la présence d’un canal alpha.</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Lier</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>Incorporer</translation>
    </message>
    <message>
        <source>Save location</source>
        <translation>Emplacement d’enregistrement</translation>
    </message>
    <message>
        <source>Naming</source>
        <translation>Nommage</translation>
    </message>
    <message>
        <source>Specify a template to use for naming the exported images or create your own by using the following substitutions:&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - Original name&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - Sequence number&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - Sequence number with leading zeroes&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - Scene name&lt;br&gt;&lt;br&gt;An empty template will result in the original name.</source>
        <translation>Indiquez un modèle pour nommer les images exportées ou créez le vôtre avec les substitutions suivantes :&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - Nom d’origine&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - Numéro de séquence&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - Numéro de séquence avec zéros initiaux&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - Nom de la scène&lt;br&gt;&lt;br&gt;Un modèle vide conserve le nom d’origine.</translation>
    </message>
    <message>
        <source>Set whether to include the canvas background or only render transparency where the exported images have transparency.</source>
        <translation>Inclure l’arrière-plan de la toile, ou seulement rendre la transparence là où les images exportées en ont.</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>Bordures</translation>
    </message>
    <message>
        <source>Set whether to include image borders or not.</source>
        <translation>Inclure ou non les bordures des images.</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>Enfants</translation>
    </message>
    <message>
        <source>Set whether to include unselected child items like drawings and notes when exporting the images.</source>
        <translation>Inclure ou non les éléments enfants non sélectionnés, comme les dessins et les notes, lors de l’export des images.</translation>
    </message>
    <message>
        <source>Select which format to be used for the export. The original format option can only be used if the Export cropping option is disabled.</source>
        <translation>Choisissez le format d’export. Le format d’origine n’est disponible que si l’option Exporter le rognage est désactivée.</translation>
    </message>
    <message>
        <source>Export cropping</source>
        <translation>Exporter le rognage</translation>
    </message>
    <message>
        <source>Export only the currently cropped area.</source>
        <translation>Exporte uniquement la zone actuellement rognée.</translation>
    </message>
    <message>
        <source>Number of recent opened files</source>
        <translation>Nombre de fichiers récents</translation>
    </message>
    <message>
        <source>Set the number of recently opened files under Open &gt; Open recent... in the right click menu.</source>
        <translation>Nombre de fichiers récents affichés sous Ouvrir &gt; Ouvrir un fichier récent... dans le menu contextuel.</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Set the interval for how often periodic saves occur, in minutes.</source>
        <translation>Fréquence des enregistrements périodiques, en minutes.</translation>
    </message>
    <message>
        <source>Enable periodic saving</source>
        <translation>Activer l’enregistrement périodique</translation>
    </message>
    <message>
        <source>Enable to periodically save your current scene at set intervals, set in minutes.&lt;br&gt;&lt;br&gt;Use it to make sure the open .brw file is updated without manually saving. If the current scene is not saved yet, this does nothing. Any unsaved changes are always stored to a temporary file, so this setting is not needed to make sure no changes are lost.</source>
        <translation>Activez pour enregistrer la scène actuelle à intervalles réguliers, en minutes.&lt;br&gt;&lt;br&gt;Le fichier .brw ouvert reste ainsi à jour sans enregistrement manuel. Si la scène n’a pas encore été enregistrée, rien ne se passe. Les modifications non enregistrées sont toujours conservées dans un fichier temporaire : ce paramètre n’est pas nécessaire pour ne perdre aucune modification.</translation>
    </message>
    <message>
        <source>Generate scene thumbnails</source>
        <translation>Générer les miniatures des scènes</translation>
    </message>
    <message>
        <source>Set whether to generate thumbnails when saving scenes. Disable this setting to speed up saving when using the No cache peformance mode.</source>
        <translation>Générer ou non des miniatures à l’enregistrement des scènes. Désactivez ce paramètre pour accélérer l’enregistrement en mode de performance Sans cache.</translation>
    </message>
    <message>
        <source>Ask every time</source>
        <translation>Toujours demander</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Unsaved scene behavior</source>
        <translation>Scène non enregistrée</translation>
    </message>
    <message>
        <source>Set what to do when a scene with unsaved changes is closed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ask every time&lt;/b&gt; shows a dialog asking what to do.&lt;br&gt;&lt;br&gt;&lt;b&gt;Discard&lt;/b&gt; automatically discards any unsaved changes without asking.&lt;br&gt;&lt;br&gt;&lt;b&gt;Save&lt;/b&gt; automatically saves the scene if there are changes. If the scene is not yet saved, the unsaved warning dialog will be shown.&lt;br&gt;&lt;br&gt;If &quot;Remember my choice&quot; is checked in the unsaved warning dialog, this setting is changed.</source>
        <translation>Que faire quand une scène contenant des modifications non enregistrées est fermée.&lt;br&gt;&lt;br&gt;&lt;b&gt;Toujours demander&lt;/b&gt; affiche une fenêtre qui demande quoi faire.&lt;br&gt;&lt;br&gt;&lt;b&gt;Abandonner&lt;/b&gt; abandonne automatiquement les modifications non enregistrées sans demander.&lt;br&gt;&lt;br&gt;&lt;b&gt;Enregistrer&lt;/b&gt; enregistre automatiquement la scène si elle a été modifiée. Si la scène n’a pas encore été enregistrée, l’avertissement de scène non enregistrée s’affiche.&lt;br&gt;&lt;br&gt;Si « Mémoriser mon choix » est coché dans cet avertissement, ce paramètre est modifié.</translation>
    </message>
    <message>
        <source>kb</source>
        <translation>Ko</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Large image warning</source>
        <translation>Avertissement pour les grandes images</translation>
    </message>
    <message>
        <source>Optimize large images</source>
        <translation>Optimiser les grandes images</translation>
    </message>
    <message>
        <source>Optimize all images</source>
        <translation>Optimiser toutes les images</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Grid style</source>
        <translation>Style de grille</translation>
    </message>
    <message>
        <source>Changes the appearance of the grid. Choose between line grid and dot grid.</source>
        <translation>Modifie l’apparence de la grille : lignes ou points.</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>Aimanter à la grille</translation>
    </message>
    <message>
        <source>Manage current scene</source>
        <translation>Gérer la scène actuelle</translation>
    </message>
    <message>
        <source>Manage the optimization and storage location settings for the existing images in the currently opened scene.</source>
        <translation>Gère l’optimisation et l’emplacement de stockage des images de la scène ouverte.</translation>
    </message>
    <message>
        <source>Embed local images in save file</source>
        <translation>Incorporer les images locales dans le fichier de sauvegarde</translation>
    </message>
    <message>
        <source>Embedding images makes the Brimlow file portable, but the file size bigger since a copy of the image will be stored inside the save file.&lt;br&gt;&lt;br&gt;Linking images makes the Brimlow file lightweight but less portable. To move or share the file, the images will need to be moved along with it. If the save file can&apos;t find images in their original paths, it will also look for them in its own current folder and subfolders.</source>
        <translation>Incorporer les images rend le fichier Brimlow portable, mais plus volumineux, car une copie de chaque image est stockée dans le fichier de sauvegarde.&lt;br&gt;&lt;br&gt;Lier les images rend le fichier Brimlow léger, mais moins portable : pour déplacer ou partager le fichier, il faut déplacer les images avec lui. Si le fichier de sauvegarde ne trouve pas les images à leur chemin d’origine, il les cherche aussi dans son propre dossier et ses sous-dossiers.</translation>
    </message>
    <message>
        <source>Default window mode</source>
        <translation>Mode de fenêtre par défaut</translation>
    </message>
    <message>
        <source>Set to enable a window mode directly when you start Brimlow. Choose between Overlay, Mouse transparency, both, or last used. Select Normal to open Brimlow without a mode enabled.</source>
        <translation>Active un mode de fenêtre dès le démarrage de Brimlow : superposition, transparence à la souris, les deux ou le dernier utilisé. Choisissez Normal pour ouvrir Brimlow sans mode.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Mouse transparent</source>
        <translation>Transparent à la souris</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>Superposition</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>Les deux</translation>
    </message>
    <message>
        <source>Last mode</source>
        <translation>Dernier mode</translation>
    </message>
    <message>
        <source>Check on startup</source>
        <translation>Vérifier au démarrage</translation>
    </message>
    <message>
        <source>Enable to check for Brimlow updates at start up. An internet connection is required.</source>
        <translation>Activez pour rechercher les mises à jour de Brimlow au démarrage. Une connexion Internet est nécessaire.</translation>
    </message>
    <message>
        <source>Include beta versions</source>
        <translation>Inclure les versions bêta</translation>
    </message>
    <message>
        <source>When checking for a new version, also check for new beta versions.</source>
        <translation>Rechercher aussi les nouvelles versions bêta lors de la recherche de mises à jour.</translation>
    </message>
    <message>
        <source>Lock window while maximized</source>
        <translation>Verrouiller la fenêtre agrandie</translation>
    </message>
    <message>
        <source>Enable to force the Brimlow window to stay maximized when attempting to move it. Move will function like Pan (While Maximized).</source>
        <translation>Activez pour que la fenêtre de Brimlow reste agrandie quand on tente de la déplacer. Le déplacement fonctionne alors comme Panoramique (fenêtre agrandie).</translation>
    </message>
    <message>
        <source>Show maximized on top of taskbar</source>
        <translation>Agrandir par-dessus la barre des tâches</translation>
    </message>
    <message>
        <source>Set whether the maximized window should cover the taskbar or not.</source>
        <translation>La fenêtre agrandie recouvre ou non la barre des tâches.</translation>
    </message>
    <message>
        <source>Double click title bar to maximize</source>
        <translation>Double-clic sur la barre de titre pour agrandir</translation>
    </message>
    <message>
        <source>Set whether the window should maximize when double clicking the title bar or not.</source>
        <translation>Agrandir ou non la fenêtre par un double-clic sur la barre de titre.</translation>
    </message>
    <message>
        <source>Take window focus after image drop</source>
        <translation>Prendre le focus après le dépôt d’une image</translation>
    </message>
    <message>
        <source>Set whether Brimlow should be the active window after dropping an image into it.</source>
        <translation>Brimlow devient ou non la fenêtre active après le dépôt d’une image.</translation>
    </message>
    <message>
        <source>Select and pack new images</source>
        <translation>Sélectionner et disposer les nouvelles images</translation>
    </message>
    <message>
        <source>Enable to auto-arrange images as soon as they are added.</source>
        <translation>Activez pour disposer automatiquement les images dès leur ajout.</translation>
    </message>
    <message>
        <source>Pack new by</source>
        <translation>Disposer les nouvelles par</translation>
    </message>
    <message>
        <source>Set the order of arrangement for newly added images. Set to pack by optimal arrangement, name or addition.</source>
        <translation>Ordre de disposition des images ajoutées : optimal, par nom ou par ajout.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>Ajout</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>Chemin</translation>
    </message>
    <message>
        <source>Scale scene on window resize</source>
        <translation>Adapter la scène au redimensionnement</translation>
    </message>
    <message>
        <source>Enable to allow the canvas zoom to keep up accordingly when resizing the Brimlow window, instead of staying static and cropping the view area.</source>
        <translation>Activez pour que le zoom de la toile suive le redimensionnement de la fenêtre de Brimlow, au lieu de rester fixe et de rogner la zone de vue.</translation>
    </message>
    <message>
        <source>Auto open last scene on start up</source>
        <translation>Ouvrir la dernière scène au démarrage</translation>
    </message>
    <message>
        <source>Enable to always open the most recently closed scene every time you start Brimlow. When enabled, hold %0 while starting Brimlow to temporarily disable this setting.</source>
        <translation>Activez pour ouvrir à chaque démarrage de Brimlow la dernière scène fermée. Une fois activé, maintenez %0 au démarrage de Brimlow pour désactiver temporairement ce paramètre.</translation>
    </message>
    <message>
        <source>Open files in</source>
        <translation>Ouvrir les fichiers dans</translation>
    </message>
    <message>
        <source>Set whether double clicking a file opens it in a new or existing Brimlow window. Also known as single application mode.&lt;br&gt;&lt;br&gt;&lt;b&gt;New window&lt;/b&gt; opens files in a new Brimlow instance.&lt;br&gt;&lt;br&gt;&lt;b&gt;Current window&lt;/b&gt; opens files in the current window, replacing what is already in the scene.&lt;br&gt;&lt;br&gt;&lt;b&gt;Window with scene open&lt;/b&gt; makes sure there is only one window for the same scene at a time. If the same scene is opened again, the window with that scene already open will be raised instead.</source>
        <translation>Un double-clic sur un fichier l’ouvre dans une nouvelle fenêtre de Brimlow ou dans une fenêtre existante (mode application unique).&lt;br&gt;&lt;br&gt;&lt;b&gt;Nouvelle fenêtre&lt;/b&gt; ouvre les fichiers dans une nouvelle instance de Brimlow.&lt;br&gt;&lt;br&gt;&lt;b&gt;Fenêtre actuelle&lt;/b&gt; ouvre les fichiers dans la fenêtre actuelle, en remplaçant le contenu de la scène.&lt;br&gt;&lt;br&gt;&lt;b&gt;Fenêtre de la scène&lt;/b&gt; garantit une seule fenêtre par scène. Si la même scène est rouverte, la fenêtre où elle est déjà ouverte passe au premier plan.</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>Nouvelle fenêtre</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>Fenêtre actuelle</translation>
    </message>
    <message>
        <source>Window with scene open</source>
        <translation>Fenêtre de la scène</translation>
    </message>
    <message>
        <source>Image borders</source>
        <translation>Bordures des images</translation>
    </message>
    <message>
        <source>Set visibility of image borders to only when selected, all always, or off.</source>
        <translation>Affichage des bordures des images : sélection uniquement, toujours sur toutes, ou jamais.</translation>
    </message>
    <message>
        <source>Selected only</source>
        <translation>Sélection uniquement</translation>
    </message>
    <message>
        <source>Scroll wheel functionality</source>
        <translation>Fonction de la molette</translation>
    </message>
    <message>
        <source>Set scroll wheel interaction behavior: Pan canvas, zoom canvas or nothing.</source>
        <translation>Comportement de la molette : panoramique de la toile, zoom de la toile ou rien.</translation>
    </message>
    <message>
        <source>Zoom canvas</source>
        <translation>Zoom de la toile</translation>
    </message>
    <message>
        <source>Pan canvas</source>
        <translation>Panoramique de la toile</translation>
    </message>
    <message>
        <source>Invert scroll wheel</source>
        <translation>Inverser la molette</translation>
    </message>
    <message>
        <source>Invert the scroll wheel direction.</source>
        <translation>Inverse le sens de la molette.</translation>
    </message>
    <message>
        <source>Trackpad gestures</source>
        <translation>Gestes du pavé tactile</translation>
    </message>
    <message>
        <source>Enables support for two finger pan and pinch to zoom.&lt;br&gt;&lt;br&gt;While disabled, trackpad gestures will behave the same as a mouse scroll wheel.&lt;br&gt;&lt;br&gt;While enabled, hold &lt;b&gt;%0&lt;/b&gt; during two finger pan to simulate a mouse scroll wheel.</source>
        <translation>Active le panoramique à deux doigts et le zoom par pincement.&lt;br&gt;&lt;br&gt;Désactivés, les gestes du pavé tactile se comportent comme une molette de souris.&lt;br&gt;&lt;br&gt;Activés, maintenez &lt;b&gt;%0&lt;/b&gt; pendant un panoramique à deux doigts pour simuler une molette de souris.</translation>
    </message>
    <message>
        <source>Double click image to focus</source>
        <translation>Double-clic sur une image pour la cadrer</translation>
    </message>
    <message>
        <source>Set whether double clicking on an image will focus it.</source>
        <translation>Un double-clic sur une image la cadre ou non.</translation>
    </message>
    <message>
        <source>Enable transform gizmo</source>
        <translation>Activer la poignée de transformation</translation>
    </message>
    <message>
        <source>Enable to show a transform gizmo around the selected images that can be interacted with to rotate and scale images.</source>
        <translation>Activez pour afficher autour des images sélectionnées une poignée de transformation qui permet de les faire pivoter et de les redimensionner.</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>Visibilité</translation>
    </message>
    <message>
        <source>Set visibility of the transform gizmo handles. Choose to show all, only borders, only handles or invisible. The handles stay interactable even when invisible.</source>
        <translation>Visibilité des poignées de transformation : tout, cadre seul, poignées seules ou invisible. Les poignées restent utilisables même invisibles.</translation>
    </message>
    <message>
        <source>Only box</source>
        <translation>Cadre seul</translation>
    </message>
    <message>
        <source>Only handles</source>
        <translation>Poignées seules</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>Invisible</translation>
    </message>
    <message>
        <source>Handle size</source>
        <translation>Taille des poignées</translation>
    </message>
    <message>
        <source>Set diameter of transform gizmo handle.</source>
        <translation>Diamètre des poignées de transformation.</translation>
    </message>
    <message>
        <source>Fade out when application is inactive</source>
        <translation>Estomper quand l’application est inactive</translation>
    </message>
    <message>
        <source>Set if the transform gizmo should fade out when Brimlow is not the active window.</source>
        <translation>La poignée de transformation s’estompe ou non quand Brimlow n’est pas la fenêtre active.</translation>
    </message>
    <message>
        <source>Rotation mode</source>
        <translation>Mode de rotation</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>Coins</translation>
    </message>
    <message>
        <source>Lollipop</source>
        <translation>Sucette</translation>
    </message>
    <message>
        <source>Lollipop handle size</source>
        <translation>Taille de la poignée sucette</translation>
    </message>
    <message>
        <source>Lollipop length</source>
        <translation>Longueur de la sucette</translation>
    </message>
    <message>
        <source>Pinch deadzone size</source>
        <translation>Zone morte du pincement</translation>
    </message>
    <message>
        <source>Pinch deadzone reset delay (ms)</source>
        <translation>Délai de réinitialisation de la zone morte (ms)</translation>
    </message>
    <message>
        <source>Bring selected images to front</source>
        <translation>Mettre les images sélectionnées au premier plan</translation>
    </message>
    <message>
        <source>Set whether selecting an image should re-arrange the layer order of the images.</source>
        <translation>Sélectionner une image modifie ou non l’ordre de superposition des images.</translation>
    </message>
    <message>
        <source>Undo history size</source>
        <translation>Taille de l’historique d’annulation</translation>
    </message>
    <message>
        <source>Set how many undo states are available. Larger history sizes take up more RAM.</source>
        <translation>Nombre d’états d’annulation disponibles. Un historique plus long utilise plus de mémoire vive.</translation>
    </message>
    <message>
        <source>Alignment padding</source>
        <translation>Espacement d’alignement</translation>
    </message>
    <message>
        <source>Set the spacing between aligned items when organizing images, in pixels.</source>
        <translation>Espacement entre les éléments alignés lors de l’organisation des images, en pixels.</translation>
    </message>
    <message>
        <source>Move window threshold</source>
        <translation>Seuil de déplacement de la fenêtre</translation>
    </message>
    <message>
        <source>Adjust distance threshold between moving the Brimlow window and opening the right click menu, in pixels.</source>
        <translation>Distance qui sépare le déplacement de la fenêtre de Brimlow de l’ouverture du menu contextuel, en pixels.</translation>
    </message>
    <message>
        <source>Resize border width</source>
        <translation>Largeur de la bordure de redimensionnement</translation>
    </message>
    <message>
        <source>Adjust size of the interactable edge/corner area for resizing the Brimlow window, in pixels.</source>
        <translation>Taille de la zone des bords et des coins qui redimensionne la fenêtre de Brimlow, en pixels.</translation>
    </message>
    <message>
        <source>Show window state change popup</source>
        <translation>Afficher les changements d’état de la fenêtre</translation>
    </message>
    <message>
        <source>Enable or disable the notification popping up when maximizing, setting window mode etc.</source>
        <translation>Active ou désactive la notification qui s’affiche lors de l’agrandissement, du changement de mode de fenêtre, etc.</translation>
    </message>
    <message>
        <source>Scene status icon</source>
        <translation>Icône d’état de la scène</translation>
    </message>
    <message>
        <source>Set the position and visibility of the scene status icon. This icon shows the scene locked state and if any background loading is ongoing.</source>
        <translation>Position et visibilité de l’icône d’état de la scène. Cette icône indique si la scène est verrouillée et si un chargement est en cours en arrière-plan.</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>En haut à gauche</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>En haut à droite</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>En bas à gauche</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>En bas à droite</translation>
    </message>
    <message>
        <source>Don&apos;t show</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Performance mode</source>
        <translation>Mode de performance</translation>
    </message>
    <message>
        <source>&lt;b&gt;No cache&lt;/b&gt; uses minimum memory, but high CPU usage and is slower at displaying images as you move around the canvas.&lt;br&gt;&lt;br&gt;&lt;b&gt;Cache on disk&lt;/b&gt; uses minimum memory, but high disk and CPU usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory&lt;/b&gt; runs faster, prioritizing quality, but high memory usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory, low zoom quality&lt;/b&gt; is the fastest setting, with a medium memory usage at the cost of lower image quality.</source>
        <translation>&lt;b&gt;Sans cache&lt;/b&gt; utilise un minimum de mémoire, mais beaucoup de processeur, et affiche les images plus lentement quand vous vous déplacez dans la toile.&lt;br&gt;&lt;br&gt;&lt;b&gt;Cache sur disque&lt;/b&gt; utilise un minimum de mémoire, mais beaucoup de disque et de processeur.&lt;br&gt;&lt;br&gt;&lt;b&gt;En mémoire&lt;/b&gt; est plus rapide et privilégie la qualité, mais utilise beaucoup de mémoire.&lt;br&gt;&lt;br&gt;&lt;b&gt;En mémoire, zoom basse qualité&lt;/b&gt; est le mode le plus rapide, avec une utilisation moyenne de la mémoire au prix d’une qualité d’image moindre.</translation>
    </message>
    <message>
        <source>No cache</source>
        <translation>Sans cache</translation>
    </message>
    <message>
        <source>Cache on disk</source>
        <translation>Cache sur disque</translation>
    </message>
    <message>
        <source>In memory</source>
        <translation>En mémoire</translation>
    </message>
    <message>
        <source>In memory, low zoom quality</source>
        <translation>En mémoire, zoom basse qualité</translation>
    </message>
    <message>
        <source>Compress streamed images on disk</source>
        <translation>Compresser les images diffusées sur disque</translation>
    </message>
    <message>
        <source>CPU core allocation</source>
        <translation>Cœurs de processeur alloués</translation>
    </message>
    <message>
        <source>Sets CPU core usage for loading. Lower to prevent Brimlow from impacting other resource-sensitive applications.</source>
        <translation>Part des cœurs de processeur utilisée pour le chargement. Réduisez-la pour que Brimlow ne gêne pas d’autres applications sensibles aux ressources.</translation>
    </message>
    <message>
        <source>Auto parent pasted notes</source>
        <translation>Rattacher automatiquement les notes collées</translation>
    </message>
    <message>
        <source>Automatically set the parent of pasted notes to the currently selected image or group.</source>
        <translation>Rattache automatiquement les notes collées à l’image ou au groupe sélectionné.</translation>
    </message>
    <message>
        <source>Main window border</source>
        <translation>Bordure de la fenêtre principale</translation>
    </message>
    <message>
        <source>Turn the 1 pixel border of the Brimlow window on or off.</source>
        <translation>Active ou désactive la bordure de 1 pixel de la fenêtre de Brimlow.</translation>
    </message>
    <message>
        <source>Disable mouse transparency on activate</source>
        <translation>Désactiver la transparence à la souris à l’activation</translation>
    </message>
    <message>
        <source>Automatically disable mouse transparency when the Brimlow window is activated.</source>
        <translation>Désactive automatiquement la transparence à la souris quand la fenêtre de Brimlow devient active.</translation>
    </message>
    <message>
        <source>Slideshow time interval</source>
        <translation>Intervalle du diaporama</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow, in seconds.</source>
        <translation>Durée d’affichage de chaque image dans un diaporama, en secondes.</translation>
    </message>
    <message>
        <source>Slideshow step order</source>
        <translation>Ordre du diaporama</translation>
    </message>
    <message>
        <source>Slideshow UI fade mode</source>
        <translation>Fondu de l’interface du diaporama</translation>
    </message>
    <message>
        <source>Set whether the whole slideshow UI fades out or leaves the timer visible.</source>
        <translation>Toute l’interface du diaporama disparaît en fondu, ou le minuteur reste visible.</translation>
    </message>
    <message>
        <source>Temporary directory location</source>
        <translation>Emplacement du dossier temporaire</translation>
    </message>
    <message>
        <source>Change where Brimlow saves temporary files. Empty here means it will use the system default temporary directory.&lt;br&gt;&lt;br&gt; If you&apos;re experiencing slow saves or don&apos;t have enough disk space on the system disk it might help to move this to a secondary drive where you keep your Brimlow scenes.</source>
        <translation>Modifie l’endroit où Brimlow enregistre ses fichiers temporaires. Vide, le dossier temporaire par défaut du système est utilisé.&lt;br&gt;&lt;br&gt; Si les enregistrements sont lents ou que le disque système manque d’espace, déplacer ce dossier sur un disque secondaire où vous gardez vos scènes Brimlow peut aider.</translation>
    </message>
    <message>
        <source>Allow sending anonymous analytics</source>
        <translation>Autoriser l’envoi de statistiques anonymes</translation>
    </message>
    <message>
        <source>No personal data or images will be sent, only statistics. This data will be used to make Brimlow better. For a complete overview of what data is collected, please see the privacy policy.</source>
        <translation>Aucune donnée personnelle ni image n’est envoyée, seulement des statistiques. Ces données servent à améliorer Brimlow. Pour savoir précisément quelles données sont collectées, consultez la politique de confidentialité.</translation>
    </message>
    <message>
        <source>Use screen color profile</source>
        <translation>Utiliser le profil colorimétrique de l’écran</translation>
    </message>
    <message>
        <source>Render images using the screen&apos;s color profile for more accurate color representation. Brimlow will try to use the profile of the screen it is on. When this is not enabled images are rendered with a standard sRGB color profile. Enabling this option might impact loading performance.</source>
        <translation>Affiche les images avec le profil colorimétrique de l’écran pour des couleurs plus fidèles. Brimlow tente d’utiliser le profil de l’écran où se trouve la fenêtre. Sinon, les images sont affichées avec un profil sRGB standard. Cette option peut ralentir le chargement.</translation>
    </message>
    <message>
        <source>Default image sampling</source>
        <translation>Échantillonnage des images par défaut</translation>
    </message>
    <message>
        <source>Set the default image sampling for newly added images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bilinear&lt;/b&gt; blends pixels for a smoother look but will look blurry when zoomed in.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nearest neighbor&lt;/b&gt; renders pixels as they are which can be useful for pixel art.&lt;br&gt;&lt;br&gt;This can be changed per image with the &apos;Toggle bilinear sampling&apos; action.</source>
        <translation>Échantillonnage par défaut des images ajoutées.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bilinéaire&lt;/b&gt; mélange les pixels pour un rendu plus doux, mais flou en zoom avant.&lt;br&gt;&lt;br&gt;&lt;b&gt;Plus proche voisin&lt;/b&gt; affiche les pixels tels quels, utile pour le pixel art.&lt;br&gt;&lt;br&gt;Modifiable par image avec l’action &apos;Activer/désactiver le filtrage bilinéaire&apos;.</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinéaire</translation>
    </message>
    <message>
        <source>Nearest neighbor</source>
        <translation>Plus proche voisin</translation>
    </message>
    <message>
        <source>Show as tray icon</source>
        <translation>Afficher dans la zone de notification</translation>
    </message>
    <message>
        <source>Enable to keep Brimlow as an icon in the system tray instead of a taskbar button.</source>
        <translation>Activez pour garder Brimlow sous forme d’icône dans la zone de notification au lieu d’un bouton dans la barre des tâches.</translation>
    </message>
    <message>
        <source>Always show</source>
        <translation>Toujours afficher</translation>
    </message>
    <message>
        <source>Show on mouse over</source>
        <translation>Afficher au survol</translation>
    </message>
    <message>
        <source>Show on mouse move</source>
        <translation>Afficher au mouvement</translation>
    </message>
    <message>
        <source>Never show</source>
        <translation>Ne jamais afficher</translation>
    </message>
    <message>
        <source>Title bar visibility</source>
        <translation>Visibilité de la barre de titre</translation>
    </message>
    <message>
        <source>Set when to show the application top bar; always, only on mouse over, only when the cursor moves or never.</source>
        <translation>Quand afficher la barre supérieure de l’application : toujours, au survol de la souris, quand le curseur bouge, ou jamais.</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>Install or uninstall file associations for .brw files for the current user. Provides icons and double click to open functionality for .brw files in the file manager. If previously installed associations are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>Installe ou désinstalle les associations de fichiers .brw pour l’utilisateur actuel. Fournit les icônes et l’ouverture par double-clic des fichiers .brw dans le gestionnaire de fichiers. Si les associations installées ne fonctionnent pas, ou pour faire de cette version de Brimlow l’installation par défaut, essayez de désinstaller puis de réinstaller.</translation>
    </message>
    <message>
        <source>File manager thumbnails (.brw)</source>
        <translation>Miniatures du gestionnaire de fichiers (.brw)</translation>
    </message>
    <message>
        <source>Install or uninstall thumbnail support for .brw files from Brimlow 2.0 or newer in the file manager for the current user. If previously installed thumbnails are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>Installe ou désinstalle, pour l’utilisateur actuel, les miniatures des fichiers .brw de Brimlow 2.0 ou plus récent dans le gestionnaire de fichiers. Si les miniatures installées ne fonctionnent pas, ou pour faire de cette version de Brimlow l’installation par défaut, essayez de désinstaller puis de réinstaller.</translation>
    </message>
</context>
<context>
    <name>SettingsFooterWidget</name>
    <message>
        <source>Restore to default</source>
        <translation>Rétablir les valeurs par défaut</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>Rétablir par défaut</translation>
    </message>
    <message>
        <source>Import settings file.</source>
        <translation>Importer un fichier de paramètres.</translation>
    </message>
    <message>
        <source>Export current settings.</source>
        <translation>Exporter les paramètres actuels.</translation>
    </message>
    <message>
        <source>This action can&apos;t be undone, consider exporting a backup first.</source>
        <translation>Cette action est irréversible, pensez à exporter une sauvegarde d’abord.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Tout</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>Importer les paramètres</translation>
    </message>
    <message>
        <source>Brimlow settings (*.ini)</source>
        <translation>Paramètres Brimlow (*.ini)</translation>
    </message>
    <message>
        <source>Are you sure you want to import the settings from the selected settings file? All your current settings will be lost. Consider exporting your current settings as a backup first.</source>
        <translation>Voulez-vous vraiment importer les paramètres du fichier sélectionné ? Tous vos paramètres actuels seront perdus. Pensez à exporter d’abord vos paramètres actuels en sauvegarde.</translation>
    </message>
    <message>
        <source>Brimlow settings - %0.ini</source>
        <translation>Brimlow settings - %0.ini</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>Exporter les paramètres</translation>
    </message>
    <message>
        <source>Brimlow Settings (*.ini)</source>
        <translation>Paramètres Brimlow (*.ini)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Import settings warning</source>
        <translation>Avertissement d’import des paramètres</translation>
    </message>
    <message>
        <source>Import and overwrite</source>
        <translation>Importer et remplacer</translation>
    </message>
</context>
<context>
    <name>Slideshow</name>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédente</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivante</translation>
    </message>
    <message>
        <source>Play / Pause</source>
        <translation>Lecture / Pause</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>Diaporama</translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>Browse for local file</source>
        <translation>Parcourir les fichiers locaux</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Remove link</source>
        <translation>Supprimer le lien</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>Choisir la couleur du texte</translation>
    </message>
    <message>
        <source>Select highlight color</source>
        <translation>Choisir la couleur de surlignage</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>Taille de police</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Police</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>Choisir le fichier à lier</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>Style de police</translation>
    </message>
    <message>
        <source>TextEdit</source>
        <translation>Éditeur de texte</translation>
    </message>
</context>
<context>
    <name>Toast</name>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Réessayer</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Tooltip</source>
        <translation>Info-bulle</translation>
    </message>
</context>
<context>
    <name>TransformCommand</name>
    <message>
        <source>Reached maximum size, please scale down your images.</source>
        <translation>Taille maximale atteinte, réduisez la taille de vos images.</translation>
    </message>
    <message>
        <source>Reached minimum size, please scale up your images.</source>
        <translation>Taille minimale atteinte, agrandissez vos images.</translation>
    </message>
</context>
</TS>
