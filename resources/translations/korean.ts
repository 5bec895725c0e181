<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="en">
<context>
    <name></name>
    <message>
        <source>%0</source>
        <translation>%0</translation>
    </message>
    <message>
        <source>The data stream has read corrupt data.</source>
        <translation>데이터 스트림이 손상된 데이터를 읽었습니다.</translation>
    </message>
    <message>
        <source>The data stream has read past the end of the data.</source>
        <translation>데이터 스트림이 데이터의 끝을 넘어 읽었습니다.</translation>
    </message>
    <message>
        <source>The data stream cannot write to the underlying device.</source>
        <translation>데이터 스트림이 기본 장치에 쓸 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>Brimlow 정보</translation>
    </message>
    <message>
        <source>Build: %0</source>
        <translation>빌드: %0</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;Version %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;Changelog&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow is a simple and lightweight image viewer&lt;br /&gt;whose purpose is to display images without any&lt;br /&gt;distractions such as buttons or frames, while still&lt;br /&gt;providing the most common image transformation tools.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;Licenses&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;p&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Brimlow&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%0&quot;&gt;%4&lt;/a&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;버전 %1&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;&lt;a href=&quot;%2&quot;&gt;변경 내역&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;Brimlow는 단순하고 가벼운 이미지 뷰어로,&lt;br /&gt;버튼이나 프레임처럼 방해되는 요소 없이&lt;br /&gt;이미지를 표시하면서도 자주 쓰는&lt;br /&gt;이미지 변형 도구를 제공합니다.&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p&gt;&lt;a href=&quot;:/licenses&quot;&gt;라이선스&lt;/a&gt;&lt;/p&gt;&lt;p style=&quot;-qt-paragraph-type:empty;&quot;&gt;&lt;br /&gt;&lt;/p&gt;&lt;p style=&quot;font-size:11px;&quot;&gt;%3&lt;/p&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>Action</name>
    <message>
        <source>Actions</source>
        <translation>동작</translation>
    </message>
    <message>
        <source>Pick color update</source>
        <translation>색상 선택 업데이트</translation>
    </message>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Move window</source>
        <translation>창 이동</translation>
    </message>
    <message>
        <source>Header move window</source>
        <translation>헤더로 창 이동</translation>
    </message>
    <message>
        <source>Resize window</source>
        <translation>창 크기 조정</translation>
    </message>
    <message>
        <source>Cursor update</source>
        <translation>커서 업데이트</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>최대화</translation>
    </message>
    <message>
        <source>Open context menu</source>
        <translation>컨텍스트 메뉴 열기</translation>
    </message>
    <message>
        <source>Context menu condition update</source>
        <translation>컨텍스트 메뉴 조건 업데이트</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>항상 위에</translation>
    </message>
    <message>
        <source>Always on bottom</source>
        <translation>항상 아래에</translation>
    </message>
    <message>
        <source>Always on top of...</source>
        <translation>항상 다음 위에...</translation>
    </message>
    <message>
        <source>More</source>
        <translation>더 보기</translation>
    </message>
    <message>
        <source>Toggle grid</source>
        <translation>그리드 켜기/끄기</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>그리드에 맞추기</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>조작</translation>
    </message>
    <message>
        <source>Pan (while maximized)</source>
        <translation>화면 이동(최대화 중)</translation>
    </message>
    <message>
        <source>Pan (while locked)</source>
        <translation>화면 이동(잠금 중)</translation>
    </message>
    <message>
        <source>Pan</source>
        <translation>화면 이동</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>확대/축소</translation>
    </message>
    <message>
        <source>Show color code</source>
        <translation>색상 코드 표시</translation>
    </message>
    <message>
        <source>Show image coordinates</source>
        <translation>이미지 좌표 표시</translation>
    </message>
    <message>
        <source>Select items</source>
        <translation>항목 선택</translation>
    </message>
    <message>
        <source>Continuous select</source>
        <translation>선택에 추가</translation>
    </message>
    <message>
        <source>Continuous deselect</source>
        <translation>선택에서 제외</translation>
    </message>
    <message>
        <source>Move item</source>
        <translation>항목 이동</translation>
    </message>
    <message>
        <source>Axis snapped move item</source>
        <translation>축에 맞춰 항목 이동</translation>
    </message>
    <message>
        <source>Neighbor snapped move item</source>
        <translation>인접 항목에 맞춰 이동</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>회전</translation>
    </message>
    <message>
        <source>Snapped rotate</source>
        <translation>각도 맞춤 회전</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>크기 조정</translation>
    </message>
    <message>
        <source>Flip</source>
        <translation>뒤집기</translation>
    </message>
    <message>
        <source>Transform gizmo</source>
        <translation>변형 기즈모</translation>
    </message>
    <message>
        <source>Snapped transform gizmo</source>
        <translation>맞춤 변형 기즈모</translation>
    </message>
    <message>
        <source>Center transform gizmo</source>
        <translation>중심 기준 변형 기즈모</translation>
    </message>
    <message>
        <source>Individual transform gizmo</source>
        <translation>개별 변형 기즈모</translation>
    </message>
    <message>
        <source>Change opacity</source>
        <translation>불투명도 변경</translation>
    </message>
    <message>
        <source>Crop selection</source>
        <translation>선택 영역 자르기</translation>
    </message>
    <message>
        <source>Pan cropping</source>
        <translation>자르기 영역 이동</translation>
    </message>
    <message>
        <source>Zoom cropping</source>
        <translation>자르기 영역 확대/축소</translation>
    </message>
    <message>
        <source>Transform gizmo move</source>
        <translation>변형 기즈모 이동</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>Focus image</source>
        <translation>이미지에 초점</translation>
    </message>
    <message>
        <source>Focus canvas</source>
        <translation>캔버스에 초점</translation>
    </message>
    <message>
        <source>Focus next image</source>
        <translation>다음 이미지에 초점</translation>
    </message>
    <message>
        <source>Focus previous image</source>
        <translation>이전 이미지에 초점</translation>
    </message>
    <message>
        <source>Reset camera</source>
        <translation>카메라 초기화</translation>
    </message>
    <message>
        <source>Reset camera zoom</source>
        <translation>카메라 확대/축소 초기화</translation>
    </message>
    <message>
        <source>Grayscale</source>
        <translation>회색조</translation>
    </message>
    <message>
        <source>Grayscale canvas</source>
        <translation>캔버스 회색조</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>확대</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>노트</translation>
    </message>
    <message>
        <source>Draw</source>
        <translation>그리기</translation>
    </message>
    <message>
        <source>Crop image</source>
        <translation>이미지 자르기</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>그룹화</translation>
    </message>
    <message>
        <source>Ungroup</source>
        <translation>그룹 해제</translation>
    </message>
    <message>
        <source>Parent items</source>
        <translation>항목 부모 지정</translation>
    </message>
    <message>
        <source>Optimize</source>
        <translation>최적화</translation>
    </message>
    <message>
        <source>Optimize canvas</source>
        <translation>캔버스 최적화</translation>
    </message>
    <message>
        <source>Clear selection</source>
        <translation>선택 해제</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>최적</translation>
    </message>
    <message>
        <source>Arrange optimal</source>
        <translation>최적 배치</translation>
    </message>
    <message>
        <source>By name</source>
        <translation>이름순</translation>
    </message>
    <message>
        <source>Arrange by name</source>
        <translation>이름순 배치</translation>
    </message>
    <message>
        <source>By path</source>
        <translation>경로순</translation>
    </message>
    <message>
        <source>Arrange by path</source>
        <translation>경로순 배치</translation>
    </message>
    <message>
        <source>By order</source>
        <translation>계층 순서</translation>
    </message>
    <message>
        <source>Arrange by order</source>
        <translation>계층 순서 배치</translation>
    </message>
    <message>
        <source>By addition</source>
        <translation>추가순</translation>
    </message>
    <message>
        <source>Arrange by addition</source>
        <translation>추가순 배치</translation>
    </message>
    <message>
        <source>Randomly</source>
        <translation>무작위</translation>
    </message>
    <message>
        <source>Arrange randomly</source>
        <translation>무작위 배치</translation>
    </message>
    <message>
        <source>Pack all and optimize</source>
        <translation>모두 모아서 최적화</translation>
    </message>
    <message>
        <source>Flip image horizontally</source>
        <translation>이미지 좌우 뒤집기</translation>
    </message>
    <message>
        <source>Flip image vertically</source>
        <translation>이미지 상하 뒤집기</translation>
    </message>
    <message>
        <source>Reset cropping</source>
        <translation>자르기 초기화</translation>
    </message>
    <message>
        <source>Reset transform</source>
        <translation>변형 초기화</translation>
    </message>
    <message>
        <source>Toggle bilinear sampling</source>
        <translation>이중 선형 보간 켜기/끄기</translation>
    </message>
    <message>
        <source>Toggle grayscale</source>
        <translation>회색조 켜기/끄기</translation>
    </message>
    <message>
        <source>Toggle locked</source>
        <translation>잠금 켜기/끄기</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>코멘트</translation>
    </message>
    <message>
        <source>Send to back</source>
        <translation>맨 뒤로 보내기</translation>
    </message>
    <message>
        <source>Send to front</source>
        <translation>맨 앞으로 가져오기</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>왼쪽</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>왼쪽 정렬</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>오른쪽</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>오른쪽 정렬</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>위쪽</translation>
    </message>
    <message>
        <source>Align top</source>
        <translation>위쪽 정렬</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>아래쪽</translation>
    </message>
    <message>
        <source>Align bottom</source>
        <translation>아래쪽 정렬</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>쌓기</translation>
    </message>
    <message>
        <source>Distribute horizontal</source>
        <translation>가로로 배치</translation>
    </message>
    <message>
        <source>Distribute vertical</source>
        <translation>세로로 배치</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>높이</translation>
    </message>
    <message>
        <source>Normalize height</source>
        <translation>높이 맞추기</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>너비</translation>
    </message>
    <message>
        <source>Normalize width</source>
        <translation>너비 맞추기</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Normalize size</source>
        <translation>크기 맞추기</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>면적</translation>
    </message>
    <message>
        <source>Normalize area</source>
        <translation>면적 맞추기</translation>
    </message>
    <message>
        <source>Normalize scale</source>
        <translation>배율 맞추기</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>Edit item</source>
        <translation>항목 편집</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>Open source</source>
        <translation>원본 열기</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>슬라이드쇼</translation>
    </message>
    <message>
        <source>Slideshow selection</source>
        <translation>선택 영역 슬라이드쇼</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the Brimlow window is maximized and the &apos;Lock window while maximized&apos; setting is set.</source>
        <translation>화면 이동과 같지만 Brimlow 창이 최대화되어 있고 &apos;Lock window while maximized&apos; 설정이 켜져 있을 때만 작동합니다.</translation>
    </message>
    <message>
        <source>Same as Pan, but only active while the canvas is locked.</source>
        <translation>화면 이동과 같지만 캔버스가 잠겨 있을 때만 작동합니다.</translation>
    </message>
    <message>
        <source>Move around inside the canvas area by holding down the shortcut buttons while moving the cursor.</source>
        <translation>단축키 버튼을 누른 채 커서를 움직여 캔버스 안을 이동합니다.</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag the cursor left or right to zoom in and out inside the canvas.</source>
        <translation>단축키 버튼을 누른 채 커서를 좌우로 끌어 캔버스를 확대/축소합니다.</translation>
    </message>
    <message>
        <source>Press and hold down the shortcut buttons anywhere in the Brimlow window to pick the color. RGB, HSV and HEX values will be shown in the info window and can be copied. When picking colors from an image inside Brimlow the image&apos;s opacity will be ignored.</source>
        <translation>Brimlow 창 어디에서나 단축키 버튼을 누르고 있으면 색상을 선택합니다. RGB, HSV, HEX 값이 정보 창에 표시되며 복사할 수 있습니다. Brimlow 안의 이미지에서 색상을 선택할 때는 이미지의 불투명도가 무시됩니다.</translation>
    </message>
    <message>
        <source>Get info about the X and Y pixel coordinates in an image. 0, 0 is in the top left corner.</source>
        <translation>이미지 안 픽셀의 X, Y 좌표 정보를 표시합니다. 0, 0은 왼쪽 위 모서리입니다.</translation>
    </message>
    <message>
        <source>Deselect all items other than the item under the mouse cursor or the items inside a dragged out rectangle.</source>
        <translation>마우스 커서 아래의 항목이나 끌어서 만든 사각형 안의 항목을 제외한 모든 항목의 선택을 해제합니다.</translation>
    </message>
    <message>
        <source>Add the item under the mouse cursor or all items inside a dragged out rectangle to the current selection.</source>
        <translation>마우스 커서 아래의 항목이나 끌어서 만든 사각형 안의 모든 항목을 현재 선택에 추가합니다.</translation>
    </message>
    <message>
        <source>Remove the item under the mouse cursor or all items inside a dragged out rectangle from the current selection.</source>
        <translation>마우스 커서 아래의 항목이나 끌어서 만든 사각형 안의 모든 항목을 현재 선택에서 제외합니다.</translation>
    </message>
    <message>
        <source>Move the selected items by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>단축키 버튼을 누른 채 원하는 방향으로 커서를 움직여 선택한 항목을 이동합니다.</translation>
    </message>
    <message>
        <source>Constrain images to move in straight lines.</source>
        <translation>이미지가 직선으로만 이동하도록 제한합니다.</translation>
    </message>
    <message>
        <source>Snap move images to the closest edges of other items.</source>
        <translation>이동하는 이미지를 다른 항목의 가장 가까운 가장자리에 맞춥니다.</translation>
    </message>
    <message>
        <source>Resize an image or note, non-destructively. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>이미지나 노트의 크기를 비파괴 방식으로 조정합니다. 단축키 버튼을 누른 채 이미지를 좌우로 끕니다.</translation>
    </message>
    <message>
        <source>Rotate the selected items around the selection center by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>단축키 버튼을 누른 채 원하는 방향으로 커서를 움직여 선택한 항목을 선택 영역의 중심을 기준으로 회전합니다.</translation>
    </message>
    <message>
        <source>Rotate the selected items to the nearest 45 degrees by holding down the shortcut buttons while moving the cursor in the desired direction.</source>
        <translation>단축키 버튼을 누른 채 원하는 방향으로 커서를 움직여 선택한 항목을 가장 가까운 45도 단위로 회전합니다.</translation>
    </message>
    <message>
        <source>Flip images manually by holding the shortcut buttons and dragging the cursor in the direction you want to flip them.</source>
        <translation>단축키 버튼을 누른 채 뒤집을 방향으로 커서를 끌어 이미지를 직접 뒤집습니다.</translation>
    </message>
    <message>
        <source>Adjust the opacity of the selected image. Hold the shortcut buttons and drag the cursor left or right to decrease or increase opacity.</source>
        <translation>선택한 이미지의 불투명도를 조정합니다. 단축키 버튼을 누른 채 커서를 좌우로 끌어 불투명도를 낮추거나 높입니다.</translation>
    </message>
    <message>
        <source>Hold the shortcut buttons and drag out a rectangle with the cursor to crop inside the selection. The cropping is non-destructive.</source>
        <translation>단축키 버튼을 누른 채 커서로 사각형을 끌어 그 영역으로 자릅니다. 자르기는 비파괴 방식입니다.</translation>
    </message>
    <message>
        <source>Move the image around inside the cropping area by holding down the shortcut buttons and then dragging the image around.</source>
        <translation>단축키 버튼을 누른 채 이미지를 끌어 자르기 영역 안에서 이미지를 이동합니다.</translation>
    </message>
    <message>
        <source>Zoom in and out inside the cropped area. Pull the image left or right while holding down the shortcut buttons.</source>
        <translation>자르기 영역 안에서 확대/축소합니다. 단축키 버튼을 누른 채 이미지를 좌우로 끕니다.</translation>
    </message>
    <message>
        <source>Zoom in on selected images. Repeat to go back to previous view.</source>
        <translation>선택한 이미지를 확대합니다. 다시 실행하면 이전 보기로 돌아갑니다.</translation>
    </message>
    <message>
        <source>Adjust the view so the full canvas is visible.</source>
        <translation>캔버스 전체가 보이도록 보기를 조정합니다.</translation>
    </message>
    <message>
        <source>Step to the next image in the order of the hierarchy.</source>
        <translation>계층 순서에서 다음 이미지로 이동합니다.</translation>
    </message>
    <message>
        <source>Step to the previous image in the order of the hierarchy.</source>
        <translation>계층 순서에서 이전 이미지로 이동합니다.</translation>
    </message>
    <message>
        <source>The camera will be reset to the default position (0, 0) in the window.</source>
        <translation>카메라를 창 안의 기본 위치 (0, 0)으로 초기화합니다.</translation>
    </message>
    <message>
        <source>The view zoom will be reset to 100%.</source>
        <translation>보기 배율을 100%로 초기화합니다.</translation>
    </message>
    <message>
        <source>Turn everything on the canvas into grayscale.</source>
        <translation>캔버스의 모든 것을 회색조로 바꿉니다.</translation>
    </message>
    <message>
        <source>Zoom into the canvas by 10%.</source>
        <translation>캔버스를 10% 확대합니다.</translation>
    </message>
    <message>
        <source>Zoom out from the canvas by 10%.</source>
        <translation>캔버스를 10% 축소합니다.</translation>
    </message>
    <message>
        <source>Create a note for writing text. Move, rotate and resize like images.</source>
        <translation>텍스트를 쓰는 노트를 만듭니다. 이미지처럼 이동, 회전, 크기 조정할 수 있습니다.</translation>
    </message>
    <message>
        <source>Draw simple lines with a pen tool.</source>
        <translation>펜 도구로 간단한 선을 그립니다.</translation>
    </message>
    <message>
        <source>Group the selected items.</source>
        <translation>선택한 항목을 그룹화합니다.</translation>
    </message>
    <message>
        <source>Ungroup the selected items.</source>
        <translation>선택한 항목의 그룹을 해제합니다.</translation>
    </message>
    <message>
        <source>Parent the selected items to the first selected item.</source>
        <translation>선택한 항목을 처음 선택한 항목의 자식으로 지정합니다.</translation>
    </message>
    <message>
        <source>Fit the canvas snugly around all the images on the board.</source>
        <translation>보드의 모든 이미지에 꼭 맞게 캔버스를 맞춥니다.</translation>
    </message>
    <message>
        <source>Deselect all selected images.</source>
        <translation>선택한 모든 이미지의 선택을 해제합니다.</translation>
    </message>
    <message>
        <source>Brimlow will try to pack everything to fit the current window size.</source>
        <translation>Brimlow가 현재 창 크기에 맞도록 모든 것을 모아 배치합니다.</translation>
    </message>
    <message>
        <source>Arrange by name. Unnamed images will be ordered by file name.</source>
        <translation>이름순으로 배치합니다. 이름이 없는 이미지는 파일 이름순으로 정렬됩니다.</translation>
    </message>
    <message>
        <source>Arrange by file path.</source>
        <translation>파일 경로순으로 배치합니다.</translation>
    </message>
    <message>
        <source>Arrange by hierarchy order.</source>
        <translation>계층 순서로 배치합니다.</translation>
    </message>
    <message>
        <source>Arrange by order of time added to the scene.</source>
        <translation>장면에 추가된 시간순으로 배치합니다.</translation>
    </message>
    <message>
        <source>Arrange selected items randomly.</source>
        <translation>선택한 항목을 무작위로 배치합니다.</translation>
    </message>
    <message>
        <source>Arrange all images for optimal space and then runs Optimize on the canvas.</source>
        <translation>모든 이미지를 공간에 최적으로 배치한 뒤 캔버스 최적화를 실행합니다.</translation>
    </message>
    <message>
        <source>Flip selection horizontally.</source>
        <translation>선택 영역을 좌우로 뒤집습니다.</translation>
    </message>
    <message>
        <source>Flip selection vertically.</source>
        <translation>선택 영역을 상하로 뒤집습니다.</translation>
    </message>
    <message>
        <source>Reset the cropping and restore the image to its original shape and size.</source>
        <translation>자르기를 초기화하고 이미지를 원래 모양과 크기로 되돌립니다.</translation>
    </message>
    <message>
        <source>Reset the size and rotation of an image.</source>
        <translation>이미지의 크기와 회전을 초기화합니다.</translation>
    </message>
    <message>
        <source>Switch pixel interpolation of selected images between nearest neighbor and bilinear filtering. Useful for displaying pixel art.</source>
        <translation>선택한 이미지의 픽셀 보간을 최근접 이웃과 이중 선형 필터링 사이에서 전환합니다. 픽셀 아트를 표시할 때 유용합니다.</translation>
    </message>
    <message>
        <source>Make the selected images grayscale.</source>
        <translation>선택한 이미지를 회색조로 바꿉니다.</translation>
    </message>
    <message>
        <source>Lock or unlock the selected items. Locked items can&apos;t be selected for manipulation in the view but can be selected through the hierarchy.</source>
        <translation>선택한 항목을 잠그거나 잠금 해제합니다. 잠긴 항목은 보기에서 선택하여 조작할 수 없지만 계층에서는 선택할 수 있습니다.</translation>
    </message>
    <message>
        <source>Read or edit a comment on the selected item.</source>
        <translation>선택한 항목의 코멘트를 읽거나 편집합니다.</translation>
    </message>
    <message>
        <source>Place selection under everything else.</source>
        <translation>선택 영역을 다른 모든 것의 아래에 놓습니다.</translation>
    </message>
    <message>
        <source>Place selection on top of everything else.</source>
        <translation>선택 영역을 다른 모든 것의 위에 놓습니다.</translation>
    </message>
    <message>
        <source>Delete selected images from the scene.</source>
        <translation>선택한 이미지를 장면에서 삭제합니다.</translation>
    </message>
    <message>
        <source>Push selected images to the left.</source>
        <translation>선택한 이미지를 왼쪽으로 밉니다.</translation>
    </message>
    <message>
        <source>Push selected images to the right.</source>
        <translation>선택한 이미지를 오른쪽으로 밉니다.</translation>
    </message>
    <message>
        <source>Push selected images to the top.</source>
        <translation>선택한 이미지를 위쪽으로 밉니다.</translation>
    </message>
    <message>
        <source>Push selected images to the bottom.</source>
        <translation>선택한 이미지를 아래쪽으로 밉니다.</translation>
    </message>
    <message>
        <source>Stack selected images on top of each other in a pile in order of layering in the scene.</source>
        <translation>선택한 이미지를 장면의 레이어 순서대로 한 더미로 쌓습니다.</translation>
    </message>
    <message>
        <source>Place out selected objects in a horizontal row.</source>
        <translation>선택한 개체를 가로 한 줄로 배치합니다.</translation>
    </message>
    <message>
        <source>Place out selected objects in a vertical row.</source>
        <translation>선택한 개체를 세로 한 줄로 배치합니다.</translation>
    </message>
    <message>
        <source>Resize selection to all have the same height, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>선택한 크기 기준(선택한 모든 이미지의 평균 또는 처음 선택한 이미지)에 따라 선택 영역의 높이를 모두 같게 조정합니다.</translation>
    </message>
    <message>
        <source>Resize selection to all have the same width, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>선택한 크기 기준(선택한 모든 이미지의 평균 또는 처음 선택한 이미지)에 따라 선택 영역의 너비를 모두 같게 조정합니다.</translation>
    </message>
    <message>
        <source>Resize all selected items so their largest sides have the same size, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>선택한 크기 기준(선택한 모든 이미지의 평균 또는 처음 선택한 이미지)에 따라 선택한 모든 항목의 긴 변이 같은 크기가 되도록 조정합니다.</translation>
    </message>
    <message>
        <source>Resize selection to all have the same area, based on the selected size source (average of all selected images or the first selected image).</source>
        <translation>선택한 크기 기준(선택한 모든 이미지의 평균 또는 처음 선택한 이미지)에 따라 선택 영역의 면적을 모두 같게 조정합니다.</translation>
    </message>
    <message>
        <source>Resize selection to all have the same scale, based on the average scale proportionate to the scene of the selected size source (average of all selected images or the first selected image).</source>
        <translation>선택한 크기 기준(선택한 모든 이미지의 평균 또는 처음 선택한 이미지)의 장면 대비 평균 배율에 따라 선택 영역의 배율을 모두 같게 조정합니다.</translation>
    </message>
    <message>
        <source>Start editing a selected item, such as a note or drawing.</source>
        <translation>노트나 드로잉 등 선택한 항목의 편집을 시작합니다.</translation>
    </message>
    <message>
        <source>Select everything in the scene.</source>
        <translation>장면의 모든 것을 선택합니다.</translation>
    </message>
    <message>
        <source>Open the original location of an image, either locally on the computer or in the web browser.</source>
        <translation>이미지의 원래 위치를 컴퓨터나 웹 브라우저에서 엽니다.</translation>
    </message>
    <message>
        <source>Focus on an image in the selection for 10s (by default, can be changed in settings) before automatically moving to the next in line.</source>
        <translation>선택 영역의 이미지에 10초 동안(기본값, 설정에서 변경 가능) 초점을 맞춘 뒤 자동으로 다음 이미지로 넘어갑니다.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Command palette</source>
        <translation>명령 팔레트</translation>
    </message>
    <message>
        <source>Show the command palette where you can search for and run all available commands.</source>
        <translation>사용 가능한 모든 명령을 검색하고 실행할 수 있는 명령 팔레트를 표시합니다.</translation>
    </message>
    <message>
        <source>Cancel progress</source>
        <translation>진행 중인 작업 취소</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Open the help dialog.</source>
        <translation>도움말 대화 상자를 엽니다.</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Brimlow 정보</translation>
    </message>
    <message>
        <source>Hierarchy</source>
        <translation>계층</translation>
    </message>
    <message>
        <source>Show all items in the scene in a tree view.</source>
        <translation>장면의 모든 항목을 트리 보기로 표시합니다.</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>마우스 통과</translation>
    </message>
    <message>
        <source>Makes mouse clicks pass through Brimlow onto the application below. Together with Always on Top and setting Brimlow to semi-transparent this can, for example, be used to trace an image from Brimlow onto a painting program. To exit this mode, make sure Brimlow has focus by clicking on it in the taskbar/dock before using the shortcut.</source>
        <translation>마우스 클릭이 Brimlow를 통과하여 아래에 있는 애플리케이션으로 전달됩니다. 항상 위에 및 Brimlow 반투명 설정과 함께 사용하면, 예를 들어 Brimlow의 이미지를 그림 프로그램에서 따라 그릴 수 있습니다. 이 모드를 끝내려면 작업 표시줄/Dock에서 Brimlow를 클릭하여 포커스를 준 뒤 단축키를 사용하세요.</translation>
    </message>
    <message>
        <source>Overlay selection</source>
        <translation>선택 영역 오버레이</translation>
    </message>
    <message>
        <source>Every image will get an individual window and can be moved around separately. The background will be gone and the images will float on their own.</source>
        <translation>각 이미지가 개별 창이 되어 따로 이동할 수 있습니다. 배경이 사라지고 이미지가 각각 떠 있게 됩니다.</translation>
    </message>
    <message>
        <source>Resize to selection</source>
        <translation>선택 영역에 맞게 크기 조정</translation>
    </message>
    <message>
        <source>Resize the Brimlow window to fit selected images. If nothing is selected, resizes the Brimlow window to fit all images in the scene.</source>
        <translation>선택한 이미지에 맞게 Brimlow 창 크기를 조정합니다. 선택한 것이 없으면 장면의 모든 이미지에 맞게 조정합니다.</translation>
    </message>
    <message>
        <source>Lock window</source>
        <translation>창 잠금</translation>
    </message>
    <message>
        <source>Lock the Brimlow window in place so it cannot be accidentally moved.</source>
        <translation>Brimlow 창을 제자리에 고정하여 실수로 움직이지 않게 합니다.</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>새 창</translation>
    </message>
    <message>
        <source>Open a new Brimlow window.</source>
        <translation>새 Brimlow 창을 엽니다.</translation>
    </message>
    <message>
        <source>Lock canvas</source>
        <translation>캔버스 잠금</translation>
    </message>
    <message>
        <source>Lock everything on the canvas so items cannot be interacted with. Great when you don&apos;t want to accidentally move things around.</source>
        <translation>캔버스의 모든 것을 잠가 항목을 조작할 수 없게 합니다. 실수로 움직이고 싶지 않을 때 유용합니다.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Save the changes in your current file. Opens the Save as dialog if your scene isn&apos;t saved yet.</source>
        <translation>현재 파일의 변경 사항을 저장합니다. 장면이 아직 저장되지 않았다면 다른 이름으로 저장 대화 상자를 엽니다.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>Save your scene as a .brw file.</source>
        <translation>장면을 .brw 파일로 저장합니다.</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>장면</translation>
    </message>
    <message>
        <source>Export the canvas area as a single image to the chosen location.</source>
        <translation>캔버스 영역을 하나의 이미지로 선택한 위치에 내보냅니다.</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>장면 내보내기</translation>
    </message>
    <message>
        <source>Selected as scene</source>
        <translation>선택 영역을 장면으로</translation>
    </message>
    <message>
        <source>Export the selected images as a single image to the chosen location.</source>
        <translation>선택한 이미지를 하나의 이미지로 선택한 위치에 내보냅니다.</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>선택 영역을 장면으로 내보내기</translation>
    </message>
    <message>
        <source>All images</source>
        <translation>모든 이미지</translation>
    </message>
    <message>
        <source>Export all images as separate images to the chosen location.</source>
        <translation>모든 이미지를 개별 이미지로 선택한 위치에 내보냅니다.</translation>
    </message>
    <message>
        <source>Export all images</source>
        <translation>모든 이미지 내보내기</translation>
    </message>
    <message>
        <source>Selected images</source>
        <translation>선택한 이미지</translation>
    </message>
    <message>
        <source>Export selected images as separate images to the chosen location.</source>
        <translation>선택한 이미지를 개별 이미지로 선택한 위치에 내보냅니다.</translation>
    </message>
    <message>
        <source>Export selected images</source>
        <translation>선택한 이미지 내보내기</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Browse the computer and navigate to a previously saved Brimlow file to open it.</source>
        <translation>컴퓨터를 찾아보고 이전에 저장한 Brimlow 파일을 엽니다.</translation>
    </message>
    <message>
        <source>Open scene location</source>
        <translation>장면 위치 열기</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>이미지 열기</translation>
    </message>
    <message>
        <source>Browse to import images from your computer.</source>
        <translation>컴퓨터를 찾아보고 이미지를 가져옵니다.</translation>
    </message>
    <message>
        <source>New scene</source>
        <translation>새 장면</translation>
    </message>
    <message>
        <source>Reset the Brimlow canvas and clear any images. If there are images in the scene, an unsaved scene warning will pop up.</source>
        <translation>Brimlow 캔버스를 초기화하고 모든 이미지를 지웁니다. 장면에 이미지가 있으면 저장되지 않은 장면 경고가 표시됩니다.</translation>
    </message>
    <message>
        <source>Increase application opacity</source>
        <translation>애플리케이션 불투명도 높이기</translation>
    </message>
    <message>
        <source>Increase the transparency of the whole Brimlow application.</source>
        <translation>Brimlow 애플리케이션 전체의 투명도를 높입니다.</translation>
    </message>
    <message>
        <source>Decrease application opacity</source>
        <translation>애플리케이션 불투명도 낮추기</translation>
    </message>
    <message>
        <source>Decrease the transparency of the whole Brimlow application.</source>
        <translation>Brimlow 애플리케이션 전체의 투명도를 낮춥니다.</translation>
    </message>
    <message>
        <source>Simulate crash</source>
        <translation>충돌 시뮬레이션</translation>
    </message>
    <message>
        <source>Simulate assert</source>
        <translation>어설션 시뮬레이션</translation>
    </message>
    <message>
        <source>Brimlow will go fullscreen. Toggle off or move the window to go back to windowed mode.</source>
        <translation>Brimlow가 전체 화면으로 전환됩니다. 다시 끄거나 창을 움직이면 창 모드로 돌아갑니다.</translation>
    </message>
    <message>
        <source>Minimize window to taskbar/dock. Click the icon in the taskbar/dock to restore the Brimlow window.</source>
        <translation>창을 작업 표시줄/Dock으로 최소화합니다. 작업 표시줄/Dock의 아이콘을 클릭하면 Brimlow 창이 복원됩니다.</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will always stay on top of all other windows. Great for saving screen space!</source>
        <translation>켜면 Brimlow 창이 항상 다른 모든 창 위에 표시됩니다. 화면 공간을 아끼는 데 유용합니다!</translation>
    </message>
    <message>
        <source>Enable to make Brimlow show on top of a single application of your choice.</source>
        <translation>켜면 Brimlow가 선택한 하나의 애플리케이션 위에 표시됩니다.</translation>
    </message>
    <message>
        <source>When enabled, the Brimlow window will stay below every other window.</source>
        <translation>켜면 Brimlow 창이 다른 모든 창 아래에 머뭅니다.</translation>
    </message>
    <message>
        <source>Exit the Brimlow application.</source>
        <translation>Brimlow 애플리케이션을 종료합니다.</translation>
    </message>
    <message>
        <source>Press the shortcut buttons to open the menu containing all the tools.</source>
        <translation>단축키 버튼을 누르면 모든 도구가 있는 메뉴가 열립니다.</translation>
    </message>
    <message>
        <source>Move the Brimlow window by pressing the shortcut buttons while moving the cursor.</source>
        <translation>단축키 버튼을 누른 채 커서를 움직여 Brimlow 창을 이동합니다.</translation>
    </message>
    <message>
        <source>Grab a corner or side of the Brimlow window to resize the Brimlow window.</source>
        <translation>Brimlow 창의 모서리나 가장자리를 잡아 창 크기를 조정합니다.</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>모드</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>창</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>캔버스</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>선택</translation>
    </message>
    <message>
        <source>Arrange</source>
        <translation>배치</translation>
    </message>
    <message>
        <source>Align</source>
        <translation>정렬</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>크기 맞추기</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>File</source>
        <translation>파일</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Copy text formatting</source>
        <translation>텍스트 서식 복사</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>잘라내기</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Paste without formatting</source>
        <translation>서식 없이 붙여넣기</translation>
    </message>
    <message>
        <source>Paste text formatting</source>
        <translation>텍스트 서식 붙여넣기</translation>
    </message>
    <message>
        <source>Pen</source>
        <translation>펜</translation>
    </message>
    <message>
        <source>Select pen tool</source>
        <translation>펜 도구 선택</translation>
    </message>
    <message>
        <source>Line tool</source>
        <translation>직선 도구</translation>
    </message>
    <message>
        <source>Select line tool</source>
        <translation>직선 도구 선택</translation>
    </message>
    <message>
        <source>Ellipse tool</source>
        <translation>타원 도구</translation>
    </message>
    <message>
        <source>Select ellipse tool</source>
        <translation>타원 도구 선택</translation>
    </message>
    <message>
        <source>Rectangle tool</source>
        <translation>사각형 도구</translation>
    </message>
    <message>
        <source>Select rectangle tool</source>
        <translation>사각형 도구 선택</translation>
    </message>
    <message>
        <source>Eraser</source>
        <translation>지우개</translation>
    </message>
    <message>
        <source>Select eraser tool</source>
        <translation>지우개 도구 선택</translation>
    </message>
    <message>
        <source>Pen color</source>
        <translation>펜 색상</translation>
    </message>
    <message>
        <source>Pen width large</source>
        <translation>펜 굵기: 굵게</translation>
    </message>
    <message>
        <source>Pen width medium</source>
        <translation>펜 굵기: 보통</translation>
    </message>
    <message>
        <source>Pen width small</source>
        <translation>펜 굵기: 가늘게</translation>
    </message>
    <message>
        <source>Solid</source>
        <translation>실선</translation>
    </message>
    <message>
        <source>Pen style solid</source>
        <translation>펜 스타일: 실선</translation>
    </message>
    <message>
        <source>Dotted</source>
        <translation>점선</translation>
    </message>
    <message>
        <source>Pen style dotted</source>
        <translation>펜 스타일: 점선</translation>
    </message>
    <message>
        <source>Arrow</source>
        <translation>화살표</translation>
    </message>
    <message>
        <source>Pen style arrow</source>
        <translation>펜 스타일: 화살표</translation>
    </message>
    <message>
        <source>Cancel drawing</source>
        <translation>그리기 취소</translation>
    </message>
    <message>
        <source>Finish drawing shape</source>
        <translation>도형 그리기 완료</translation>
    </message>
    <message>
        <source>Finish editing note</source>
        <translation>노트 편집 완료</translation>
    </message>
    <message>
        <source>Open recent</source>
        <translation>최근 파일 열기</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>고정 해제</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>최근 파일에서 제거</translation>
    </message>
    <message>
        <source>Recent files settings</source>
        <translation>최근 파일 설정</translation>
    </message>
    <message>
        <source>Unlock item</source>
        <translation>항목 잠금 해제</translation>
    </message>
    <message>
        <source>Copy the current selection.</source>
        <translation>현재 선택 영역을 복사합니다.</translation>
    </message>
    <message>
        <source>Copy as file</source>
        <translation>파일로 복사</translation>
    </message>
    <message>
        <source>Copy the current selection as a temporary PNG file for pasting into file-only applications, for example a file browser.</source>
        <translation>현재 선택 영역을 임시 PNG 파일로 복사하여 파일 브라우저처럼 파일만 받는 애플리케이션에 붙여넣을 수 있게 합니다.</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>복제</translation>
    </message>
    <message>
        <source>Duplicate the current selection.</source>
        <translation>현재 선택 영역을 복제합니다.</translation>
    </message>
    <message>
        <source>Cut out the current selection.</source>
        <translation>현재 선택 영역을 잘라냅니다.</translation>
    </message>
    <message>
        <source>Open most recent</source>
        <translation>최근 파일 열기</translation>
    </message>
    <message>
        <source>Open the most recently opened Brimlow file.</source>
        <translation>가장 최근에 연 Brimlow 파일을 엽니다.</translation>
    </message>
    <message>
        <source>Manage images</source>
        <translation>이미지 관리</translation>
    </message>
    <message>
        <source>Batch modify image resolution, image sizes, formats and the location of image data.</source>
        <translation>이미지 해상도, 이미지 크기, 형식, 이미지 데이터 위치를 한꺼번에 변경합니다.</translation>
    </message>
    <message>
        <source>Relink missing images</source>
        <translation>찾을 수 없는 이미지 재연결</translation>
    </message>
    <message>
        <source>If Embed local images is disabled and images cannot be found on disk, a question mark will be displayed instead of the images. If images are moved or renamed, they can be relinked. Use this shortcut or double-click on an image to choose the new sources.</source>
        <translation>로컬 이미지 포함이 꺼져 있고 디스크에서 이미지를 찾을 수 없으면 이미지 대신 물음표가 표시됩니다. 이미지를 옮기거나 이름을 바꾼 경우 재연결할 수 있습니다. 이 단축키를 사용하거나 이미지를 더블 클릭하여 새 소스를 선택하세요.</translation>
    </message>
    <message>
        <source>Replace image</source>
        <translation>이미지 바꾸기</translation>
    </message>
    <message>
        <source>Replace a single image with another one selected from disk.</source>
        <translation>이미지 하나를 디스크에서 선택한 다른 이미지로 바꿉니다.</translation>
    </message>
    <message>
        <source>Grid none</source>
        <translation>그리드 없음</translation>
    </message>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>선 그리드</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>선</translation>
    </message>
    <message>
        <source>Grid dots</source>
        <translation>점 그리드</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>점</translation>
    </message>
    <message>
        <source>Preset %0</source>
        <translation>프리셋 %0</translation>
    </message>
    <message>
        <source>Activate the color preset &apos;%0&apos; on the color settings page.</source>
        <translation>색상 설정 페이지에서 색상 프리셋 &apos;%0&apos;을(를) 적용합니다.</translation>
    </message>
    <message>
        <source>Title bar settings</source>
        <translation>제목 표시줄 설정</translation>
    </message>
    <message>
        <source>%0 settings</source>
        <translation>%0 설정</translation>
    </message>
    <message>
        <source>Open the %0 tab in the settings menu.</source>
        <translation>설정 메뉴에서 %0 탭을 엽니다.</translation>
    </message>
    <message>
        <source>Show add popup menu</source>
        <translation>추가 팝업 메뉴 표시</translation>
    </message>
    <message>
        <source>Add note</source>
        <translation>노트 추가</translation>
    </message>
    <message>
        <source>Set opacity %0%</source>
        <translation>불투명도를 %0%로 설정</translation>
    </message>
    <message>
        <source>%0%</source>
        <translation>%0%</translation>
    </message>
    <message>
        <source>Show opacity popup menu</source>
        <translation>불투명도 팝업 메뉴 표시</translation>
    </message>
    <message>
        <source>Show organize menu</source>
        <translation>정리 메뉴 표시</translation>
    </message>
    <message>
        <source>Show misc popup menu</source>
        <translation>기타 팝업 메뉴 표시</translation>
    </message>
    <message>
        <source>Show lock popup menu</source>
        <translation>잠금 팝업 메뉴 표시</translation>
    </message>
    <message>
        <source>Enable to use the gizmo to crop the selected image. Hold %0 to lock the current aspect ratio, or %0 + %1 to lock it to a square.</source>
        <translation>켜면 기즈모로 선택한 이미지를 자를 수 있습니다. %0 키를 누르고 있으면 현재 가로세로 비율이 고정되고, %0 + %1 키를 누르고 있으면 정사각형으로 고정됩니다.</translation>
    </message>
    <message>
        <source>Show in file manager</source>
        <translation>파일 관리자에서 보기</translation>
    </message>
    <message>
        <source>Shows the currently loaded scene in the file manager.</source>
        <translation>현재 불러온 장면을 파일 관리자에서 표시합니다.</translation>
    </message>
</context>
<context>
    <name>AutoOptimizeRulesDialog</name>
    <message>
        <source>Rules</source>
        <translation>규칙</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>규칙 추가</translation>
    </message>
    <message>
        <source>Delete all rules</source>
        <translation>모든 규칙 삭제</translation>
    </message>
    <message>
        <source>&lt;p&gt;Configure rules to apply optimizations to imported images. Select a rule, its limit, and an action to take when the limit is exceeded.&lt;/p&gt;&lt;p&gt;Available actions:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Downscale&lt;/strong&gt;: When imported, an image will be scaled down to the given size. The original image will be stored in the save file. This reduces runtime resource use, but can increase loading times.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Convert&lt;/strong&gt;: If the given limit is exceeded, the image will be converted to either JPG or PNG depending on if it has an alpha channel. This saves disk space and reduces loading times if the original images are large. Combine with size limits to apply downscaling to the stored image data, reducing resource usage further. &lt;strong&gt;Does not apply to linked images.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Ask&lt;/strong&gt;: Display a prompt that asks to convert the imported image if it exceeds the given limit.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Available rules:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;Width/Height/Area&lt;/strong&gt;:If the imported image exceeds the given limit, it will be downscaled to that limit, preserving its aspect ratio. If the action following the rule is set to Downscale, the original image, in its original size, will be stored in the save file.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;File size&lt;/strong&gt;: Converts the image to JPG or PNG if it exceeds the given file size limit.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;Format&lt;/strong&gt;: A comma-separated list of format extensions that should always be converted to JPG or PNG on import. Use &apos;*&apos; to convert all formats.&lt;/li&gt;&lt;/ul&gt;</source>
        <translation>&lt;p&gt;가져온 이미지에 최적화를 적용할 규칙을 설정합니다. 규칙, 한도, 그리고 한도를 넘었을 때 실행할 동작을 선택하세요.&lt;/p&gt;&lt;p&gt;사용 가능한 동작:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;축소&lt;/strong&gt;: 가져올 때 이미지를 지정한 크기로 축소합니다. 원본 이미지는 저장 파일에 보관됩니다. 실행 중 자원 사용량은 줄지만 불러오는 시간이 늘어날 수 있습니다.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;변환&lt;/strong&gt;: 지정한 한도를 넘으면 알파 채널 유무에 따라 이미지를 JPG 또는 PNG로 변환합니다. 원본 이미지가 크면 디스크 공간을 아끼고 불러오는 시간을 줄입니다. 크기 한도와 함께 사용하면 저장되는 이미지 데이터에도 축소가 적용되어 자원 사용량이 더 줄어듭니다. &lt;strong&gt;링크된 이미지에는 적용되지 않습니다.&lt;/strong&gt;&lt;/li&gt;&lt;li&gt;&lt;strong&gt;묻기&lt;/strong&gt;: 가져온 이미지가 지정한 한도를 넘으면 변환할지 묻는 창을 표시합니다.&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;사용 가능한 규칙:&lt;/p&gt;&lt;ul&gt;&lt;li&gt;&lt;strong&gt;너비/높이/면적&lt;/strong&gt;: 가져온 이미지가 지정한 한도를 넘으면 가로세로 비율을 유지한 채 그 한도까지 축소합니다. 규칙 다음의 동작이 축소이면 원래 크기의 원본 이미지가 저장 파일에 보관됩니다.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;파일 크기&lt;/strong&gt;: 지정한 파일 크기 한도를 넘으면 이미지를 JPG 또는 PNG로 변환합니다.&lt;/li&gt;&lt;li&gt;&lt;strong&gt;형식&lt;/strong&gt;: 가져올 때 항상 JPG 또는 PNG로 변환할 형식 확장자를 쉼표로 구분하여 나열합니다. 모든 형식을 변환하려면 &apos;*&apos;를 사용하세요.&lt;/li&gt;&lt;/ul&gt;</translation>
    </message>
    <message>
        <source>If</source>
        <translation>조건</translation>
    </message>
    <message>
        <source>then</source>
        <translation>동작</translation>
    </message>
    <message>
        <source>Delete rule</source>
        <translation>규칙 삭제</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected rule?</source>
        <translation>선택한 규칙을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all rules?</source>
        <translation>모든 규칙을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>This will overwrite any previously configured custom auto optimize rules.&lt;br&gt;&lt;br&gt;Do you want to continue?</source>
        <translation>이전에 설정한 사용자 지정 자동 최적화 규칙을 모두 덮어씁니다.&lt;br&gt;&lt;br&gt;계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>이 선택을 대기열 전체에 적용</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>이후 파일에도 이 선택 기억</translation>
    </message>
    <message>
        <source>%0 exceeds the set auto optimize limits, optimize to apply the following changes:</source>
        <translation>%0이(가) 설정된 자동 최적화 한도를 넘습니다. 최적화하면 다음 변경 사항이 적용됩니다:</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>형식:</translation>
    </message>
    <message>
        <source>Dimensions:</source>
        <translation>크기:</translation>
    </message>
    <message>
        <source>By converting, the original image data is not saved in the save file.</source>
        <translation>변환하면 원본 이미지 데이터가 저장 파일에 보관되지 않습니다.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Delete rule warning</source>
        <translation>규칙 삭제 경고</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Delete rules warning</source>
        <translation>규칙 여러 개 삭제 경고</translation>
    </message>
    <message>
        <source>Overwrite auto optimize rules</source>
        <translation>자동 최적화 규칙 덮어쓰기</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>덮어쓰기</translation>
    </message>
    <message>
        <source>Image exceeds auto optimize limit</source>
        <translation>이미지가 자동 최적화 한도를 넘었습니다</translation>
    </message>
    <message>
        <source>Optimize image</source>
        <translation>이미지 최적화</translation>
    </message>
    <message>
        <source>Keep original</source>
        <translation>원본 유지</translation>
    </message>
</context>
<context>
    <name>AutoSaveRecoveryDialog</name>
    <message>
        <source>Unknown (Locked) %0 (%1)</source>
        <translation>알 수 없음(잠김) %0 (%1)</translation>
    </message>
    <message>
        <source>This autosave is not available to read/write:</source>
        <translation>이 자동 저장을 읽거나 쓸 수 없습니다:</translation>
    </message>
    <message>
        <source>Unknown (Corrupt) %0 (%1)</source>
        <translation>알 수 없음(손상됨) %0 (%1)</translation>
    </message>
    <message>
        <source>This autosave contains errors:</source>
        <translation>이 자동 저장에 오류가 있습니다:</translation>
    </message>
    <message>
        <source>This autosave is older than the existing save file.</source>
        <translation>이 자동 저장은 기존 저장 파일보다 오래되었습니다.</translation>
    </message>
    <message>
        <source>Unsaved %0 (%1)</source>
        <translation>저장 안 됨 %0 (%1)</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>복원</translation>
    </message>
    <message>
        <source>The following files can be recovered from the autosave folder. Restore or discard them.</source>
        <translation>다음 파일을 자동 저장 폴더에서 복구할 수 있습니다. 복원하거나 버리세요.</translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation>모두 버리기</translation>
    </message>
    <message>
        <source>The following file can be recovered from the autosave folder. Restore or discard it.</source>
        <translation>다음 파일을 자동 저장 폴더에서 복구할 수 있습니다. 복원하거나 버리세요.</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>버리기</translation>
    </message>
    <message>
        <source>Are you sure you want to discard autosaves left over from previous sessions? You can not undo this action.</source>
        <translation>이전 세션에서 남은 자동 저장을 버리시겠습니까? 이 작업은 되돌릴 수 없습니다.</translation>
    </message>
    <message>
        <source>Are you sure you want to restore this autosave that is older than the existing save file?</source>
        <translation>기존 저장 파일보다 오래된 이 자동 저장을 복원하시겠습니까?</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>수정한 날짜</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>크기</translation>
    </message>
    <message>
        <source>Autosave recovery</source>
        <translation>자동 저장 복구</translation>
    </message>
    <message>
        <source>Ask later</source>
        <translation>나중에 묻기</translation>
    </message>
    <message>
        <source>Discard autosave warning</source>
        <translation>자동 저장 버리기 경고</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Restore warning</source>
        <translation>복구 경고</translation>
    </message>
    <message>
        <source>%0 (damaged pictures)</source>
        <translation>%0 (손상된 그림 있음)</translation>
    </message>
    <message>
        <source>This autosave holds %0 damaged pictures of %1. A restore keeps the rest of the board and shows these as missing pictures:</source>
        <translation>이 자동 저장의 그림 %1개 중 %0개가 손상되었습니다. 복원하면 보드의 나머지는 유지되고 이 그림들은 누락된 그림으로 표시됩니다:</translation>
    </message>
    <message>
        <source>%0 pictures of this autosave were stored without a checksum and cannot be checked:</source>
        <translation>이 자동 저장의 그림 %0개는 체크섬 없이 저장되어 확인할 수 없습니다:</translation>
    </message>
    <message>
        <source>%0 (Checking...)</source>
        <translation>%0 (확인 중...)</translation>
    </message>
    <message>
        <source>%0 (Checking... %1%)</source>
        <translation>%0 (확인 중... %1%)</translation>
    </message>
</context>
<context>
    <name>AutoUpdater</name>
    <message>
        <source>No address is configured for update checks.</source>
        <translation>업데이트 확인 주소가 설정되지 않았습니다.</translation>
    </message>
    <message>
        <source>Refused to fetch update data from %0: only https addresses are used for updates.</source>
        <translation>%0에서 업데이트 데이터를 가져오지 않았습니다: 업데이트에는 https 주소만 사용합니다.</translation>
    </message>
    <message>
        <source>Brimlow updater</source>
        <translation>Brimlow 업데이트</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>자세히</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>The update server did not answer within %0 seconds.</source>
        <translation>업데이트 서버가 %0초 안에 응답하지 않았습니다.</translation>
    </message>
    <message>
        <source>Latest version reported from the server: %0</source>
        <translation>서버가 알린 최신 버전: %0</translation>
    </message>
    <message>
        <source>Incomplete update data received from the server.</source>
        <translation>서버에서 받은 업데이트 데이터가 불완전합니다.</translation>
    </message>
    <message>
        <source>A new version is available: %0</source>
        <translation>새 버전이 있습니다: %0</translation>
    </message>
    <message>
        <source>Failed to load changelog. It can be found &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.&lt;br&gt;&lt;br&gt;Reason: %1</source>
        <translation>변경 내역을 불러오지 못했습니다. &lt;a href=&quot;%0&quot;&gt;여기&lt;/a&gt;에서 볼 수 있습니다.&lt;br&gt;&lt;br&gt;이유: %1</translation>
    </message>
    <message>
        <source>No changes found, you can find the full changelog &lt;a href=&quot;%0&quot;&gt;here&lt;/a&gt;.</source>
        <translation>변경 사항이 없습니다. 전체 변경 내역은 &lt;a href=&quot;%0&quot;&gt;여기&lt;/a&gt;에서 볼 수 있습니다.</translation>
    </message>
    <message>
        <source>Fetching update information</source>
        <translation>업데이트 정보를 가져오는 중</translation>
    </message>
    <message>
        <source>Loading changelog...</source>
        <translation>변경 내역을 불러오는 중...</translation>
    </message>
    <message>
        <source>Downloading new files</source>
        <translation>새 파일을 다운로드하는 중</translation>
    </message>
    <message>
        <source>Check &lt;a href=&quot;details&quot;&gt;details&lt;/a&gt; or try &lt;a href=&quot;download&quot;&gt;downloading&lt;/a&gt; Brimlow again.</source>
        <translation>&lt;a href=&quot;details&quot;&gt;자세한 내용&lt;/a&gt;을 확인하거나 Brimlow를 다시 &lt;a href=&quot;download&quot;&gt;다운로드&lt;/a&gt;해 보세요.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Changelog</source>
        <translation>변경 내역</translation>
    </message>
    <message>
        <source>Refused to download update files from &quot;%0&quot;: only https addresses are used for updates.</source>
        <translation>&quot;%0&quot;에서 업데이트 파일을 다운로드하지 않았습니다. 업데이트에는 https 주소만 사용합니다.</translation>
    </message>
    <message>
        <source>The file is larger than %0.</source>
        <translation>파일이 %0보다 큽니다.</translation>
    </message>
    <message>
        <source>Nothing to download.</source>
        <translation>다운로드할 항목이 없습니다.</translation>
    </message>
    <message>
        <source>%0 ended with exit code %1 instead of %2.</source>
        <translation>%0이(가) 종료 코드 %2 대신 %1(으)로 종료되었습니다.</translation>
    </message>
    <message>
        <source>Updating files</source>
        <translation>파일 업데이트 중</translation>
    </message>
    <message>
        <source>Finished updating</source>
        <translation>업데이트 완료</translation>
    </message>
    <message>
        <source>Restart Brimlow</source>
        <translation>Brimlow 다시 시작</translation>
    </message>
    <message>
        <source>Closing processes</source>
        <translation>프로세스 종료 중</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>다시 시도</translation>
    </message>
    <message>
        <source>Files in use</source>
        <translation>사용 중인 파일</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>The following processes need to be closed before continuing.&lt;br&gt;&lt;br&gt;Either close them manually and press Retry or press Continue to close them automatically.</source>
        <translation>계속하기 전에 다음 프로세스를 종료해야 합니다.&lt;br&gt;&lt;br&gt;직접 종료한 후 [다시 시도]를 누르거나 [계속]을 눌러 자동으로 종료하세요.</translation>
    </message>
    <message>
        <source>The former %0 is kept at %1.</source>
        <translation>이전 %0은(는) %1에 보관되어 있습니다.</translation>
    </message>
    <message>
        <source>Updates of this installation come from the system&apos;s package manager.</source>
        <translation>이 설치본의 업데이트는 시스템 패키지 관리자에서 제공됩니다.</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>무시</translation>
    </message>
    <message>
        <source>Update warning</source>
        <translation>업데이트 경고</translation>
    </message>
    <message>
        <source>Multiple instances of Brimlow are running. Please close them before updating.</source>
        <translation>Brimlow 인스턴스가 여러 개 실행 중입니다. 업데이트하기 전에 닫아 주세요.</translation>
    </message>
    <message>
        <source>Failed to start update process.</source>
        <translation>업데이트 프로세스를 시작하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to load changelog.&lt;br&gt;&lt;br&gt;Reason: %0</source>
        <translation>변경 내역을 불러오지 못했습니다.&lt;br&gt;&lt;br&gt;이유: %0</translation>
    </message>
    <message>
        <source>No changes found.</source>
        <translation>변경 사항이 없습니다.</translation>
    </message>
    <message>
        <source>The server&apos;s reply is larger than %0.</source>
        <translation>서버 응답이 %0을(를) 초과합니다.</translation>
    </message>
</context>
<context>
    <name>BaseFrame</name>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>ColorCustomizer</name>
    <message>
        <source>Colors</source>
        <translation>색상</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>현재</translation>
    </message>
    <message>
        <source>Select %0 color</source>
        <translation>%0 색상 선택</translation>
    </message>
    <message>
        <source>Delete preset</source>
        <translation>프리셋 삭제</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the &apos;%0&apos; preset?</source>
        <translation>&apos;%0&apos; 프리셋을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>Save to preset</source>
        <translation>프리셋에 저장</translation>
    </message>
    <message>
        <source>Select which preset to save the current color setup to:</source>
        <translation>현재 색상 설정을 저장할 프리셋을 선택하세요:</translation>
    </message>
    <message>
        <source>Theme presets</source>
        <translation>테마 프리셋</translation>
    </message>
    <message>
        <source>Save current to preset</source>
        <translation>현재 설정을 프리셋에 저장</translation>
    </message>
</context>
<context>
    <name>ColorPickerButton</name>
    <message>
        <source>Click and hold down on the color picker button and drag to pick a color off the screen.</source>
        <translation>색상 선택 버튼을 누른 채 끌어서 화면의 색을 선택하세요.</translation>
    </message>
</context>
<context>
    <name>ColorSelector</name>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Select color</source>
        <translation>색상 선택</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>지우기</translation>
    </message>
</context>
<context>
    <name>ColorValuesWidget</name>
    <message>
        <source>Copy HEX value to clipboard</source>
        <translation>HEX 값을 클립보드에 복사</translation>
    </message>
    <message>
        <source>Copy CSS value to clipboard</source>
        <translation>CSS 값을 클립보드에 복사</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>클립보드에 복사했습니다!</translation>
    </message>
</context>
<context>
    <name>CommandPalette</name>
    <message>
        <source>Command Palette</source>
        <translation>명령 팔레트</translation>
    </message>
</context>
<context>
    <name>CommentDialog</name>
    <message>
        <source>Comment</source>
        <translation>코멘트</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Comment %0</source>
        <translation>코멘트 %0</translation>
    </message>
    <message>
        <source>Comment warning</source>
        <translation>코멘트 경고</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>버리기</translation>
    </message>
    <message>
        <source>Are you sure you want to discard all changes?</source>
        <translation>모든 변경 사항을 버리시겠습니까?</translation>
    </message>
</context>
<context>
    <name>ConfirmDialog</name>
    <message>
        <source>Don&apos;t show this again</source>
        <translation>다시 표시하지 않기</translation>
    </message>
    <message>
        <source>Remember my choice</source>
        <translation>내 선택 기억하기</translation>
    </message>
    <message>
        <source>Save choice</source>
        <translation>선택 저장</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>CoordinatePickerDialog</name>
    <message>
        <source>Copied to clipboard!</source>
        <translation>클립보드에 복사했습니다!</translation>
    </message>
    <message>
        <source>Marked area</source>
        <translation>표시한 영역</translation>
    </message>
    <message>
        <source>Copy name</source>
        <translation>이름 복사</translation>
    </message>
    <message>
        <source>Copy source</source>
        <translation>소스 복사</translation>
    </message>
    <message>
        <source>Copy origin</source>
        <translation>출처 복사</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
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
        <translation>사본 저장 중</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>복사하는 중</translation>
    </message>
    <message>
        <source>The clipboard holds nothing that can be pasted.</source>
        <translation>클립보드에 붙여 넣을 수 있는 항목이 없습니다.</translation>
    </message>
    <message>
        <source>Nothing could be read from the clipboard:
the program holding its contents handed over no data.
Try pasting again.</source>
        <translation>클립보드에서 아무것도 읽을 수 없습니다:
내용을 가진 프로그램이 데이터를 넘겨주지 않았습니다.
다시 붙여 넣어 보세요.</translation>
    </message>
    <message>
        <source>The list of files on the clipboard is too long to arrive:
the program holding it did not hand it over within the %1 seconds a transfer is given.
Copy fewer files at a time; at most %2 can be pasted at once.</source>
        <translation>클립보드의 파일 목록이 너무 길어 전달되지 않습니다:
목록을 가진 프로그램이 전송에 주어진 %1초 안에 넘겨주지 않았습니다.
한 번에 더 적은 파일을 복사하세요. 한 번에 최대 %2개까지 붙여넣을 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>CustomizeSettings</name>
    <message>
        <source>Empty</source>
        <translation>비어 있음</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>찾아보기</translation>
    </message>
    <message>
        <source>Default:</source>
        <translation>기본값:</translation>
    </message>
    <message>
        <source>%0 + Dbl click to restore default</source>
        <translation>%0 + 두 번 클릭하여 기본값 복원</translation>
    </message>
    <message>
        <source>On</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>Apply changes</source>
        <translation>변경 사항 적용</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>DownloadBuffer</name>
    <message>
        <source>The download is larger than %0 bytes.</source>
        <translation>다운로드가 %0바이트보다 큽니다.</translation>
    </message>
</context>
<context>
    <name>Draw</name>
    <message>
        <source>Drawing</source>
        <translation>드로잉</translation>
    </message>
</context>
<context>
    <name>DrawToolbar</name>
    <message>
        <source>Hold %0 to aspect lock.</source>
        <translation>%0 키를 누르고 있으면 비율이 고정됩니다.</translation>
    </message>
    <message>
        <source>Pen width</source>
        <translation>펜 굵기</translation>
    </message>
    <message>
        <source>Pen style</source>
        <translation>펜 스타일</translation>
    </message>
    <message>
        <source>Drawing parented to %0.</source>
        <translation>드로잉을 %0의 자식으로 지정했습니다.</translation>
    </message>
    <message>
        <source>Hold %0 to draw horizontal or vertical lines.</source>
        <translation>%0 키를 누르고 있으면 가로 또는 세로 선을 그립니다.</translation>
    </message>
    <message>
        <source>Finish the line by pressing either %0, %1, or double click, or click the starting point to close the loop.&lt;br&gt;&lt;br&gt;Hold %2 to draw horizontal or vertical lines.</source>
        <translation>%0 또는 %1 키를 누르거나 더블 클릭하여 선을 끝내고, 시작점을 클릭하면 닫힌 선이 됩니다.&lt;br&gt;&lt;br&gt;%2 키를 누르고 있으면 가로 또는 세로 선을 그립니다.</translation>
    </message>
    <message>
        <source>Hold %0 when another tool is selected to temporarily switch to the eraser.</source>
        <translation>다른 도구를 선택한 상태에서 %0 키를 누르고 있으면 잠시 지우개로 바뀝니다.</translation>
    </message>
    <message>
        <source>Select pen color</source>
        <translation>펜 색상 선택</translation>
    </message>
</context>
<context>
    <name>EmptySceneWidget</name>
    <message>
        <source>Drag and drop images here</source>
        <translation>여기에 이미지를 끌어다 놓으세요</translation>
    </message>
    <message>
        <source>or</source>
        <translation>또는</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>찾아보기</translation>
    </message>
</context>
<context>
    <name>ErrorDialog</name>
    <message>
        <source>Error</source>
        <translation>오류</translation>
    </message>
    <message>
        <source>Copy error to clipboard</source>
        <translation>오류를 클립보드에 복사</translation>
    </message>
    <message>
        <source>Copied to clipboard!</source>
        <translation>클립보드에 복사했습니다!</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>ErrorMessage</name>
    <message>
        <source>Source not found.</source>
        <translation>원본을 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Access denied: %0</source>
        <translation>접근이 거부되었습니다: %0</translation>
    </message>
    <message>
        <source>Failed to install file associations for .brw files.</source>
        <translation>.brw 파일의 파일 연결을 설치하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to uninstall file associations for .brw files. Running Brimlow as admin might solve this problem.</source>
        <translation>.brw 파일의 파일 연결을 제거하지 못했습니다. Brimlow를 관리자 권한으로 실행하면 해결될 수 있습니다.</translation>
    </message>
    <message>
        <source>Could not open scene location.</source>
        <translation>장면 위치를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed flushing changes to disk.</source>
        <translation>변경 사항을 디스크에 기록하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed executing command line: %0</source>
        <translation>명령줄을 실행하지 못했습니다: %0</translation>
    </message>
    <message>
        <source>Failed to restart Brimlow, please restart manually.</source>
        <translation>Brimlow를 다시 시작하지 못했습니다. 직접 다시 시작하세요.</translation>
    </message>
    <message>
        <source>Failed to install thumbnail provider. A reinstall might solve this problem.</source>
        <translation>썸네일 공급자를 설치하지 못했습니다. 다시 설치하면 해결될 수 있습니다.</translation>
    </message>
    <message>
        <source>Missing thumbnail handler: %0</source>
        <translation>썸네일 처리기가 없습니다: %0</translation>
    </message>
    <message>
        <source>Regsvr returned exit code %0.</source>
        <translation>Regsvr가 종료 코드 %0을(를) 반환했습니다.</translation>
    </message>
    <message>
        <source>Failed to uninstall thumbnail provider. A reinstall might solve this problem.</source>
        <translation>썸네일 공급자를 제거하지 못했습니다. 다시 설치하면 해결될 수 있습니다.</translation>
    </message>
    <message>
        <source>Invalid resource.</source>
        <translation>잘못된 리소스입니다.</translation>
    </message>
    <message>
        <source>Failed adding note.</source>
        <translation>노트를 추가하지 못했습니다.</translation>
    </message>
    <message>
        <source>Not enough images for slideshow.</source>
        <translation>슬라이드쇼에 필요한 이미지가 부족합니다.</translation>
    </message>
    <message>
        <source>Could not open link.</source>
        <translation>링크를 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Could not open some sources.</source>
        <translation>일부 원본을 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed adding group.</source>
        <translation>그룹을 추가하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed adding drawing.</source>
        <translation>드로잉을 추가하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed loading image from file.</source>
        <translation>파일에서 이미지를 불러오지 못했습니다.</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>파일이 없습니다.</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image data.</source>
        <translation>데이터에서 이미지를 불러오지 못했습니다: 이미지 데이터가 비어 있습니다.</translation>
    </message>
    <message>
        <source>Failed loading image from data: Empty image loaded.</source>
        <translation>데이터에서 이미지를 불러오지 못했습니다: 빈 이미지를 불러왔습니다.</translation>
    </message>
    <message>
        <source>Failed loading image from %0.</source>
        <translation>%0에서 이미지를 불러오지 못했습니다.</translation>
    </message>
    <message>
        <source>Unrecognized image format. (%0)</source>
        <translation>알 수 없는 이미지 형식입니다. (%0)</translation>
    </message>
    <message>
        <source>Failed writing %0 to disk.</source>
        <translation>%0을(를) 디스크에 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed writing image data to format %0.</source>
        <translation>이미지 데이터를 %0 형식으로 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>No images found in folder.</source>
        <translation>폴더에서 이미지를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed opening image.</source>
        <translation>이미지를 열지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed opening images.</source>
        <translation>이미지들을 열지 못했습니다.</translation>
    </message>
    <message>
        <source>Performance mode &apos;Cache on disk&apos; failed to create a folder to store temporary image data. Falling back to the &apos;In memory&apos; performance mode.</source>
        <translation>성능 모드 &apos;Cache on disk&apos;에서 임시 이미지 데이터를 저장할 폴더를 만들지 못했습니다. &apos;In memory&apos; 성능 모드로 전환합니다.</translation>
    </message>
    <message>
        <source>Tried to cache invalid image.</source>
        <translation>잘못된 이미지를 캐시하려고 했습니다.</translation>
    </message>
    <message>
        <source>Tried to cache invalid movie.</source>
        <translation>잘못된 애니메이션을 캐시하려고 했습니다.</translation>
    </message>
    <message>
        <source>File is not a movie.</source>
        <translation>파일이 애니메이션이 아닙니다.</translation>
    </message>
    <message>
        <source>Movie has too few frames.</source>
        <translation>애니메이션의 프레임이 너무 적습니다.</translation>
    </message>
    <message>
        <source>Failed to discard stale autosaves.</source>
        <translation>오래된 자동 저장을 버리지 못했습니다.</translation>
    </message>
    <message>
        <source>Could not recover any images.</source>
        <translation>이미지를 하나도 복구하지 못했습니다.</translation>
    </message>
    <message>
        <source>Encountered error while trying to force open scene.</source>
        <translation>장면을 강제로 열려다 오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>Some images could not be recovered.</source>
        <translation>일부 이미지를 복구하지 못했습니다.</translation>
    </message>
    <message>
        <source>Recovered %0 images.</source>
        <translation>이미지 %0개를 복구했습니다.</translation>
    </message>
    <message>
        <source>Corrupt image data sections encountered in %0.</source>
        <translation>%0에서 손상된 이미지 데이터 구역이 발견되었습니다.</translation>
    </message>
    <message>
        <source>Failed to clean up file.</source>
        <translation>파일을 정리하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to load image metadata, the save file might be corrupt.</source>
        <translation>이미지 메타데이터를 불러오지 못했습니다. 저장 파일이 손상되었을 수 있습니다.</translation>
    </message>
    <message>
        <source>Open failed.</source>
        <translation>열기에 실패했습니다.</translation>
    </message>
    <message>
        <source>Failed opening %0.</source>
        <translation>%0을(를) 열지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to verify the integrity of the file to open.</source>
        <translation>열려는 파일의 무결성을 확인하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to load image metadata.</source>
        <translation>이미지 메타데이터를 불러오지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to migrate file to latest save file format.</source>
        <translation>파일을 최신 저장 파일 형식으로 옮기지 못했습니다.</translation>
    </message>
    <message>
        <source>Could not open save file.</source>
        <translation>저장 파일을 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed to load previous scene state.</source>
        <translation>이전 장면 상태를 불러오지 못했습니다.</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0), you are currently using Brimlow %1. Please update to be able to open it.</source>
        <translation>이 Brimlow 파일은 더 새로운 버전의 Brimlow(%0)에서 만들어졌습니다. 현재 사용 중인 버전은 Brimlow %1입니다. 열려면 업데이트하세요.</translation>
    </message>
    <message>
        <source>The save file was saved with a newer version of Brimlow, please update to be able to open it.</source>
        <translation>이 저장 파일은 더 새로운 버전의 Brimlow로 저장되었습니다. 열려면 업데이트하세요.</translation>
    </message>
    <message>
        <source>Unrecognized Brimlow save file.</source>
        <translation>알 수 없는 Brimlow 저장 파일입니다.</translation>
    </message>
    <message>
        <source>Failed to update saved status of the temporary save file. All changes were saved successfully but upcoming changes might encounter issues unless this is resolved.</source>
        <translation>임시 저장 파일의 저장 상태를 업데이트하지 못했습니다. 모든 변경 사항은 저장되었지만 이 문제가 해결될 때까지 이후 변경에서 문제가 생길 수 있습니다.</translation>
    </message>
    <message>
        <source>The Brimlow file you are trying to open is corrupt and can not be opened.</source>
        <translation>열려는 Brimlow 파일이 손상되어 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Corrupt metadata encountered in %0.</source>
        <translation>%0에서 손상된 메타데이터가 발견되었습니다.</translation>
    </message>
    <message>
        <source>Failed to recover data from %0.</source>
        <translation>%0에서 데이터를 복구하지 못했습니다.</translation>
    </message>
    <message>
        <source>Recover failed.</source>
        <translation>복구에 실패했습니다.</translation>
    </message>
    <message>
        <source>Failed to clean up file before saving.</source>
        <translation>저장하기 전에 파일을 정리하지 못했습니다.</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location. No existing file has been modified.</source>
        <translation>저장 파일을 쓸 수 없습니다. 다른 위치에 저장해 보세요. 기존 파일은 변경되지 않았습니다.</translation>
    </message>
    <message>
        <source>Unable to write save file. Try saving to another location.</source>
        <translation>저장 파일을 쓸 수 없습니다. 다른 위치에 저장해 보세요.</translation>
    </message>
    <message>
        <source>Save failed.</source>
        <translation>저장에 실패했습니다.</translation>
    </message>
    <message>
        <source>Failed writing file header.</source>
        <translation>파일 헤더를 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>디스크 &apos;%1&apos;에 %0 이상의 공간이 필요합니다.</translation>
    </message>
    <message>
        <source>Not enough space to save.</source>
        <translation>저장할 공간이 부족합니다.</translation>
    </message>
    <message>
        <source>Could not open file for save.</source>
        <translation>저장할 파일을 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed writing thumbnail.</source>
        <translation>썸네일을 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to clean up after restoring previous autosave. You may be asked to restore this file again next time you start Brimlow until this issue is resolved.</source>
        <translation>이전 자동 저장을 복원한 뒤 정리하지 못했습니다. 이 문제가 해결될 때까지 다음에 Brimlow를 시작할 때 이 파일을 다시 복원하라는 요청을 받을 수 있습니다.</translation>
    </message>
    <message>
        <source>The last change failed to save to temporary storage and will not be included in this save operation until that issue is resolved.</source>
        <translation>마지막 변경 사항을 임시 저장소에 저장하지 못했습니다. 이 문제가 해결될 때까지 이번 저장에 포함되지 않습니다.</translation>
    </message>
    <message>
        <source>Failed saving last change to memory, the following issue must be resolved before continuing.</source>
        <translation>마지막 변경 사항을 메모리에 저장하지 못했습니다. 계속하려면 다음 문제를 해결해야 합니다.</translation>
    </message>
    <message>
        <source>Database is locked, wait until it is unlocked and try again. Please report this issue to the Brimlow developers.</source>
        <translation>데이터베이스가 잠겨 있습니다. 잠금이 풀릴 때까지 기다린 뒤 다시 시도하세요. 이 문제를 Brimlow 개발자에게 알려 주세요.</translation>
    </message>
    <message>
        <source>Couldn&apos;t find anything to recover.</source>
        <translation>복구할 항목을 찾지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to open recovery file.</source>
        <translation>복구 파일을 열지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to operate on the temporary save file.</source>
        <translation>임시 저장 파일을 다루지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to access the temporary save file, please resolve the following problems to be able to continue.</source>
        <translation>임시 저장 파일에 접근하지 못했습니다. 계속하려면 다음 문제를 해결하세요.</translation>
    </message>
    <message>
        <source>Encountered an invalid file version: Version loaded: %0 from %1.</source>
        <translation>잘못된 파일 버전이 발견되었습니다: 불러온 버전: %1의 %0.</translation>
    </message>
    <message>
        <source>Failed copying some items.</source>
        <translation>일부 항목을 복사하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to export some images.</source>
        <translation>일부 이미지를 내보내지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to export images.</source>
        <translation>이미지를 내보내지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to export scene.</source>
        <translation>장면을 내보내지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed duplicating some items.</source>
        <translation>일부 항목을 복제하지 못했습니다.</translation>
    </message>
    <message>
        <source>Image modify operation encountered errors.</source>
        <translation>이미지 수정 작업 중 오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>Relinking failed.</source>
        <translation>재연결에 실패했습니다.</translation>
    </message>
    <message>
        <source>Received paste data was invalid.</source>
        <translation>받은 붙여넣기 데이터가 잘못되었습니다.</translation>
    </message>
    <message>
        <source>Encountered errors while pasting.</source>
        <translation>붙여넣는 중 오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>Encountered errors while sending paste data.</source>
        <translation>붙여넣기 데이터를 보내는 중 오류가 발생했습니다.</translation>
    </message>
    <message>
        <source>Can&apos;t paste between Brimlow instances of different versions.</source>
        <translation>버전이 다른 Brimlow 인스턴스 사이에서는 붙여넣을 수 없습니다.</translation>
    </message>
    <message>
        <source>Unable to setup directory structure for update copy.</source>
        <translation>업데이트 복사용 디렉터리 구조를 준비할 수 없습니다.</translation>
    </message>
    <message>
        <source>Unable to copy file to update space: %0 -&gt; %1</source>
        <translation>파일을 업데이트 공간에 복사할 수 없습니다: %0 -&gt; %1</translation>
    </message>
    <message>
        <source>Failed to copy update files.</source>
        <translation>업데이트 파일을 복사하지 못했습니다.</translation>
    </message>
    <message>
        <source>Could not create temporary update directory.</source>
        <translation>임시 업데이트 디렉터리를 만들 수 없습니다.</translation>
    </message>
    <message>
        <source>Unable to restore file: %0 -&gt; %1</source>
        <translation>파일을 복원할 수 없습니다: %0 -&gt; %1</translation>
    </message>
    <message>
        <source>Update failed, Brimlow might need to be reinstalled. Please report the following error to the developers:</source>
        <translation>업데이트에 실패했습니다. Brimlow를 다시 설치해야 할 수 있습니다. 다음 오류를 개발자에게 알려 주세요:</translation>
    </message>
    <message>
        <source>Failed to download files.</source>
        <translation>파일을 다운로드하지 못했습니다.</translation>
    </message>
    <message>
        <source>Download of file %0 failed: %1</source>
        <translation>파일 %0 다운로드에 실패했습니다: %1</translation>
    </message>
    <message>
        <source>Failed to create path for downloaded file %0.</source>
        <translation>다운로드한 파일 %0의 경로를 만들지 못했습니다.</translation>
    </message>
    <message>
        <source>The server provided invalid file paths.</source>
        <translation>서버가 잘못된 파일 경로를 보냈습니다.</translation>
    </message>
    <message>
        <source>No files to download, all files are up to date.</source>
        <translation>다운로드할 파일이 없습니다. 모든 파일이 최신입니다.</translation>
    </message>
    <message>
        <source>There is not enough space on the disk for the temporary update files. Needs at least %0 on disk &apos;%1&apos;.</source>
        <translation>임시 업데이트 파일을 저장할 디스크 공간이 부족합니다. 디스크 &apos;%1&apos;에 %0 이상의 공간이 필요합니다.</translation>
    </message>
    <message>
        <source>Failed closing processes. If the update fails try restarting the computer.</source>
        <translation>프로세스를 닫지 못했습니다. 업데이트에 실패하면 컴퓨터를 다시 시작해 보세요.</translation>
    </message>
    <message>
        <source>Failed to create space for update files.</source>
        <translation>업데이트 파일을 위한 공간을 만들지 못했습니다.</translation>
    </message>
    <message>
        <source>Update canceled.</source>
        <translation>업데이트를 취소했습니다.</translation>
    </message>
    <message>
        <source>Failed to copy %0 to %1.</source>
        <translation>%0을(를) %1(으)로 복사하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed installing dependencies.</source>
        <translation>종속 항목을 설치하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to run dot_clean to merge extended file attributes.</source>
        <translation>확장 파일 속성을 병합하는 dot_clean을 실행하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to fetch version data.</source>
        <translation>버전 데이터를 가져오지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to move %0 to %1.</source>
        <translation>%0을(를) %1(으)로 이동하지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to set file permissions for %0.</source>
        <translation>%0의 파일 권한을 설정하지 못했습니다.</translation>
    </message>
    <message>
        <source>Update failed. Check details or try downloading Brimlow again.</source>
        <translation>업데이트에 실패했습니다. 자세한 내용을 확인하거나 Brimlow를 다시 다운로드하세요.</translation>
    </message>
    <message>
        <source>Sufficient permissions were not granted for file %0. Tried pkexec, gksudo, sudo -A... please install/configure one of them or manually download and install an updated package.</source>
        <translation>파일 %0에 필요한 권한을 얻지 못했습니다. pkexec, gksudo, sudo -A를 시도했습니다... 이 중 하나를 설치하거나 설정하세요. 또는 업데이트된 패키지를 직접 다운로드하여 설치하세요.</translation>
    </message>
    <message>
        <source>Failed to create symbolic link for file %0.</source>
        <translation>파일 %0의 심볼릭 링크를 만들지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to create temporary directory structure for %0.</source>
        <translation>%0의 임시 디렉터리 구조를 만들지 못했습니다.</translation>
    </message>
    <message>
        <source>Failed to write downloaded files.</source>
        <translation>다운로드한 파일을 쓰지 못했습니다.</translation>
    </message>
    <message>
        <source>Your version of Brimlow is up to date.</source>
        <translation>사용 중인 Brimlow가 최신 버전입니다.</translation>
    </message>
    <message>
        <source>Checksum of file %0 was %1, server said %2.</source>
        <translation>파일 %0의 체크섬은 %1이지만 서버 값은 %2입니다.</translation>
    </message>
    <message>
        <source>Verification of downloaded files failed.</source>
        <translation>다운로드한 파일의 검증에 실패했습니다.</translation>
    </message>
    <message>
        <source>The image is too large to load: %0 x %1 pixels.</source>
        <translation>이미지가 너무 커서 불러올 수 없습니다: %0 x %1 픽셀.</translation>
    </message>
    <message>
        <source>Other images are being loaded: no room is left for this one now (%0 x %1 pixels). Try again once they are shown.</source>
        <translation>다른 이미지를 불러오는 중이라 지금은 이 이미지(%0 x %1 픽셀)를 불러올 공간이 없습니다. 표시된 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Failed to save the log to %0: %1</source>
        <translation>로그를 %0에 저장하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>Not enough memory for an image of %0 x %1 pixels.</source>
        <translation>%0 x %1 픽셀 이미지에 필요한 메모리가 부족합니다.</translation>
    </message>
    <message>
        <source>%0 files hold at most %1 pixels a side.</source>
        <translation>%0 파일은 한 변이 최대 %1픽셀입니다.</translation>
    </message>
    <message>
        <source>An image of %0 x %1 pixels is past the image library&apos;s limits for %2 files.</source>
        <translation>%0 x %1 픽셀 이미지는 %2 파일에 대한 이미지 라이브러리의 제한을 넘습니다.</translation>
    </message>
    <message>
        <source>Canceled.</source>
        <translation>취소했습니다.</translation>
    </message>
    <message>
        <source>Could not find the file manager process: %0</source>
        <translation>파일 관리자 프로세스를 찾을 수 없습니다: %0</translation>
    </message>
    <message>
        <source>This kind of %0 image cannot be shown: %1.</source>
        <translation>이 종류의 %0 이미지는 표시할 수 없습니다: %1.</translation>
    </message>
    <message>
        <source>1-bit gray with alpha</source>
        <translation>알파가 있는 1비트 회색조</translation>
    </message>
    <message>
        <source>OS/2 Huffman 1D compression</source>
        <translation>OS/2 Huffman 1D 압축</translation>
    </message>
    <message>
        <source>OS/2 RLE24 compression</source>
        <translation>OS/2 RLE24 압축</translation>
    </message>
    <message>
        <source>The image file is cut short: its pixels end before the picture does.</source>
        <translation>이미지 파일이 잘려 있습니다. 그림이 끝나기 전에 픽셀 데이터가 끝납니다.</translation>
    </message>
    <message>
        <source>The image file is damaged: its header does not describe a picture that can be read.</source>
        <translation>이미지 파일이 손상되었습니다. 헤더가 읽을 수 있는 그림을 설명하지 않습니다.</translation>
    </message>
    <message>
        <source>Unrecognized image format. This kind of file cannot be opened as an image.</source>
        <translation>인식할 수 없는 이미지 형식입니다. 이 종류의 파일은 이미지로 열 수 없습니다.</translation>
    </message>
    <message>
        <source>Nothing is saved in place of %0: it is not a file but a folder, pipe, socket or device, and it is left as it is.</source>
        <translation>%0 자리에는 아무것도 저장되지 않습니다: 파일이 아니라 폴더, 파이프, 소켓 또는 장치이며 그대로 둡니다.</translation>
    </message>
    <message>
        <source>The naming template &quot;%0&quot; can not be used: it must name a file inside the chosen folder, so it may not contain &quot;/&quot; or &quot;\&quot;, nor be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>이름 템플릿 &quot;%0&quot;을(를) 사용할 수 없습니다: 선택한 폴더 안의 파일을 가리켜야 하므로 &quot;/&quot; 또는 &quot;\&quot;를 포함하거나 &quot;.&quot; 또는 &quot;..&quot;일 수 없습니다.</translation>
    </message>
    <message>
        <source>deep data</source>
        <translation>딥 데이터</translation>
    </message>
    <message>
        <source>no colour channels</source>
        <translation>색상 채널 없음</translation>
    </message>
    <message>
        <source>CIELab colours</source>
        <translation>CIELab 색상</translation>
    </message>
    <message>
        <source>e-sYCC colours</source>
        <translation>e-sYCC 색상</translation>
    </message>
    <message>
        <source>colours of an unknown kind</source>
        <translation>알 수 없는 종류의 색상</translation>
    </message>
    <message>
        <source>components that make no picture</source>
        <translation>그림을 이루지 않는 성분</translation>
    </message>
    <message>
        <source>uncompressed pictures</source>
        <translation>압축되지 않은 그림</translation>
    </message>
    <message>
        <source>floating-point pixels</source>
        <translation>부동 소수점 픽셀</translation>
    </message>
    <message>
        <source>16 bits a channel</source>
        <translation>채널당 16비트</translation>
    </message>
    <message>
        <source>indexed colours</source>
        <translation>인덱스 색상</translation>
    </message>
    <message>
        <source>YUV pixels</source>
        <translation>YUV 픽셀</translation>
    </message>
    <message>
        <source>uncompressed layers</source>
        <translation>압축되지 않은 레이어</translation>
    </message>
    <message>
        <source>layers without transparency</source>
        <translation>투명도가 없는 레이어</translation>
    </message>
    <message>
        <source>multichannel pictures</source>
        <translation>다중 채널 그림</translation>
    </message>
    <message>
        <source>%1 compression</source>
        <translation>%1 압축</translation>
    </message>
    <message>
        <source>pictures coded as %1</source>
        <translation>%1(으)로 부호화된 그림</translation>
    </message>
    <message>
        <source>pixel format %1</source>
        <translation>픽셀 형식 %1</translation>
    </message>
    <message>
        <source>pixels of %1 bits</source>
        <translation>%1비트 픽셀</translation>
    </message>
    <message>
        <source>%1 bits a channel</source>
        <translation>채널당 %1비트</translation>
    </message>
    <message>
        <source>files of format version %1</source>
        <translation>형식 버전 %1의 파일</translation>
    </message>
    <message>
        <source>more than %1 channels</source>
        <translation>%1개를 넘는 채널</translation>
    </message>
</context>
<context>
    <name>FeedbackToast</name>
    <message>
        <source>Hey! How&apos;s the Beta?</source>
        <translation>베타 버전은 어떠신가요?</translation>
    </message>
    <message>
        <source>Share your thoughts in a quick feedback survey. Your input is invaluable! ✨</source>
        <translation>간단한 피드백 설문으로 의견을 들려주세요. 여러분의 의견은 무척 소중합니다! ✨</translation>
    </message>
    <message>
        <source>Got it!</source>
        <translation>알겠습니다!</translation>
    </message>
    <message>
        <source>You can always provide feedback through the feedback button &lt;span&gt;☺&lt;/span&gt; in the title bar.</source>
        <translation>피드백은 제목 표시줄의 피드백 버튼 &lt;span&gt;☺&lt;/span&gt;으로 언제든지 보낼 수 있습니다.</translation>
    </message>
    <message>
        <source>Feedback</source>
        <translation>피드백</translation>
    </message>
    <message>
        <source>Give feedback</source>
        <translation>피드백 보내기</translation>
    </message>
    <message>
        <source>Maybe later</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>다시 묻지 않기</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>Frame</name>
    <message>
        <source>Restore</source>
        <translation>복원</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>최대화</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>최소화</translation>
    </message>
    <message>
        <source>Maximize enabled</source>
        <translation>최대화를 켰습니다</translation>
    </message>
    <message>
        <source>Maximize disabled</source>
        <translation>최대화를 껐습니다</translation>
    </message>
    <message>
        <source>Always on top enabled</source>
        <translation>항상 위에를 켰습니다</translation>
    </message>
    <message>
        <source>Always on top disabled</source>
        <translation>항상 위에를 껐습니다</translation>
    </message>
    <message>
        <source>Always on bottom enabled</source>
        <translation>항상 아래에를 켰습니다</translation>
    </message>
    <message>
        <source>Always on bottom disabled</source>
        <translation>항상 아래에를 껐습니다</translation>
    </message>
    <message>
        <source>Disable always on top</source>
        <translation>항상 위에 끄기</translation>
    </message>
    <message>
        <source>Disable always on top of %0</source>
        <translation>항상 %0 위에 끄기</translation>
    </message>
    <message>
        <source>Always on top</source>
        <translation>항상 위에</translation>
    </message>
    <message>
        <source>Click on a window to attach Brimlow</source>
        <translation>Brimlow를 붙일 창을 클릭하세요</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>알 수 없음</translation>
    </message>
    <message>
        <source>Always on top of %0</source>
        <translation>항상 %0 위에</translation>
    </message>
    <message>
        <source>Disabled always on top of %0</source>
        <translation>항상 %0 위에를 껐습니다</translation>
    </message>
</context>
<context>
    <name>GraphicsDrawItem</name>
    <message>
        <source>Drawing</source>
        <translation>드로잉</translation>
    </message>
</context>
<context>
    <name>GraphicsGroupItem</name>
    <message>
        <source>Group</source>
        <translation>그룹</translation>
    </message>
</context>
<context>
    <name>GraphicsImageItem</name>
    <message>
        <source>Image</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>원본</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>출처</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>형식</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>크기(픽셀)</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>파일 크기</translation>
    </message>
    <message>
        <source>Frames</source>
        <translation>프레임</translation>
    </message>
    <message>
        <source>Resource locked</source>
        <translation>리소스가 잠겨 있음</translation>
    </message>
    <message>
        <source>Missing image</source>
        <translation>이미지 없음</translation>
    </message>
    <message>
        <source>Double click to retry</source>
        <translation>두 번 클릭하여 다시 시도</translation>
    </message>
    <message>
        <source>Double click to browse</source>
        <translation>두 번 클릭하여 찾아보기</translation>
    </message>
</context>
<context>
    <name>GraphicsItem</name>
    <message>
        <source>Item</source>
        <translation>항목</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>제목 없음</translation>
    </message>
</context>
<context>
    <name>GraphicsTextItem</name>
    <message>
        <source>Note</source>
        <translation>노트</translation>
    </message>
</context>
<context>
    <name>GraphicsView</name>
    <message>
        <source>Parented to %0.</source>
        <translation>%0의 자식으로 지정했습니다.</translation>
    </message>
    <message>
        <source>Item cannot be parented to its own child.</source>
        <translation>항목을 자신의 자식의 자식으로 지정할 수 없습니다.</translation>
    </message>
    <message>
        <source>Already parented to %0.</source>
        <translation>이미 %0의 자식입니다.</translation>
    </message>
    <message>
        <source>Note parented to %0.</source>
        <translation>노트를 %0의 자식으로 지정했습니다.</translation>
    </message>
    <message>
        <source>You are about to open %0 image sources. Are you sure you want to continue?</source>
        <translation>이미지 원본 %0개를 열려고 합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>링크할 파일 선택</translation>
    </message>
    <message>
        <source>%0 + Click to open</source>
        <translation>%0 + 클릭하여 열기</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open location</source>
        <translation>%0 + %1 + 클릭하여 위치 열기</translation>
    </message>
    <message>
        <source>%0 + %1 + Click to open scene in a new window</source>
        <translation>%0 + %1 + 클릭하여 새 창에서 장면 열기</translation>
    </message>
    <message>
        <source>Open source warning</source>
        <translation>소스 열기 경고</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>Group</name>
    <message>
        <source>Group</source>
        <translation>그룹</translation>
    </message>
    <message>
        <source>Group background color</source>
        <translation>그룹 배경색</translation>
    </message>
    <message>
        <source>Lock group</source>
        <translation>그룹 잠금</translation>
    </message>
    <message>
        <source>When a group is locked, attempting to select anything inside it will select the group instead. &lt;b&gt;Double-click&lt;/b&gt; an item in a locked group to select items inside.</source>
        <translation>그룹을 잠그면 그 안의 무언가를 선택하려 할 때 그룹이 대신 선택됩니다. 잠긴 그룹 안의 항목을 선택하려면 항목을 &lt;b&gt;두 번 클릭&lt;/b&gt;하세요.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
</context>
<context>
    <name>GroupToolbar</name>
    <message>
        <source>Select background color</source>
        <translation>배경색 선택</translation>
    </message>
</context>
<context>
    <name>HelpDialog</name>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Controls&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For more in depth help refer to the &lt;a href=&quot;%0/handbook/%1&quot;&gt;handbook&lt;/a&gt;.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;These are Brimlow&apos;s most basic controls:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Move window&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Open menu&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;right click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Select images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;left click/drag&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Focus images&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;double left click&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Zoom to pointer&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll wheel&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Pan Scene&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;scroll click drag&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;To see all controls and set them yourself, check&lt;br&gt;out &lt;a href=&quot;:/keybinder&quot;&gt;keyboard shortcuts&lt;/a&gt; and the &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;default shortcuts&lt;/a&gt;&lt;br&gt;web page for more details.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;Support&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;For troubleshooting, please consult the &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;.&lt;br&gt;For additional help, submitting bug reports,&lt;br&gt;suggestions, or anything else you might&lt;br&gt;want to tell us, visit the &lt;a href=&quot;%0/forum&quot;&gt;forums&lt;/a&gt;.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;About Brimlow&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</source>
        <translation>&lt;body&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;조작&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;자세한 도움말은 &lt;a href=&quot;%0/handbook/%1&quot;&gt;핸드북&lt;/a&gt;을 참고하세요.&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;Brimlow의 가장 기본적인 조작은 다음과 같습니다:&lt;/p&gt;&lt;div&gt;&lt;table&gt;&lt;tr&gt;&lt;td id=&quot;controls&quot;&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;창 이동&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;오른쪽 버튼 끌기&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;메뉴 열기&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;오른쪽 클릭&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;이미지 선택&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;왼쪽 클릭/끌기&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;이미지에 초점&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;왼쪽 두 번 클릭&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;포인터 위치로 확대/축소&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;스크롤 휠&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;장면 이동&lt;/td&gt;&lt;td&gt;  -  &lt;/td&gt;&lt;td&gt;휠 버튼 끌기&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/div&gt;&lt;p style=&quot;font-size: 13px;&quot;&gt;모든 조작을 보고 직접 설정하려면&lt;br&gt;&lt;a href=&quot;:/keybinder&quot;&gt;키보드 단축키&lt;/a&gt;와 &lt;a href=&quot;%0/handbook/%1/shortcuts/all-shortcuts&quot;&gt;기본 단축키&lt;/a&gt;&lt;br&gt;웹 페이지에서 자세히 확인하세요.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p class=&quot;heading&quot;&gt;&lt;span style=&quot;font-size:16px; font-weight:bold;&quot;&gt;지원&lt;/span&gt;&lt;/p&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;문제 해결은 &lt;a href=&quot;%0/support.php#faq&quot;&gt;FAQ&lt;/a&gt;를 참고하세요.&lt;br&gt;추가 도움, 버그 신고, 제안 등&lt;br&gt;전하고 싶은 내용이 있다면&lt;br&gt;&lt;a href=&quot;%0/forum&quot;&gt;포럼&lt;/a&gt;을 방문하세요.&lt;/p&gt;&lt;/div&gt;&lt;div&gt;&lt;p style=&quot;font-size:13px;&quot;&gt;&lt;a href=&quot;:/about&quot;&gt;Brimlow 정보&lt;/a&gt;&lt;/p&gt;&lt;/div&gt;&lt;/body&gt;</translation>
    </message>
</context>
<context>
    <name>ImageConvertRule</name>
    <message>
        <source>Width</source>
        <translation>너비</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>높이</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>면적</translation>
    </message>
    <message>
        <source>File size</source>
        <translation>파일 크기</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>형식</translation>
    </message>
    <message>
        <source>in</source>
        <translation>다음에 해당</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Convert</source>
        <translation>변환</translation>
    </message>
    <message>
        <source>Ask</source>
        <translation>묻기</translation>
    </message>
</context>
<context>
    <name>ImageExportSettingsWidget</name>
    <message>
        <source>Export images</source>
        <translation>이미지 내보내기</translation>
    </message>
    <message>
        <source>Exporting with cropping is not supported when exporting to original format.</source>
        <translation>원래 형식으로 내보낼 때는 자르기를 적용하여 내보낼 수 없습니다.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>원래 이름</translation>
    </message>
    <message>
        <source>Numbered</source>
        <translation>일련번호</translation>
    </message>
    <message>
        <source>Scene name</source>
        <translation>장면 이름</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>장면</translation>
    </message>
</context>
<context>
    <name>ImageExporter</name>
    <message>
        <source>Rendering scene</source>
        <translation>장면 렌더링 중</translation>
    </message>
    <message>
        <source>Exporting scene</source>
        <translation>장면 내보내는 중</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>장면</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>너비</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>높이</translation>
    </message>
    <message>
        <source>Include:</source>
        <translation>포함:</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Export warning</source>
        <translation>내보내기 경고</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>바꾸기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>%0 already exists.&lt;br&gt;Do you want to replace it?</source>
        <translation>%0이(가) 이미 있습니다.&lt;br&gt;바꾸시겠습니까?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>%0&lt;br&gt;Choose a smaller size or another format.</source>
        <translation>%0&lt;br&gt;더 작은 크기나 다른 형식을 선택하세요.</translation>
    </message>
    <message>
        <source>Exporting images</source>
        <translation>이미지 내보내는 중</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>이미지 내보내기</translation>
    </message>
</context>
<context>
    <name>ImageLoader</name>
    <message>
        <source>Opening images</source>
        <translation>이미지 여는 중</translation>
    </message>
    <message>
        <source>Nothing was loaded: the list names %1 files or addresses.
At most %2 can be loaded at once.</source>
        <translation>아무것도 불러오지 않았습니다: 목록에 파일 또는 주소가 %1개 있습니다.
한 번에 최대 %2개까지 불러올 수 있습니다.</translation>
    </message>
    <message>
        <source>A board opens by itself: %1 was opened, and these files given with it were not:</source>
        <translation>보드는 단독으로 열립니다: %1을(를) 열었고, 함께 지정된 다음 파일은 열지 않았습니다:</translation>
    </message>
</context>
<context>
    <name>ImageManagementDialog</name>
    <message>
        <source>Manage images</source>
        <translation>이미지 관리</translation>
    </message>
    <message>
        <source>Change image resolutions</source>
        <translation>이미지 해상도 변경</translation>
    </message>
    <message>
        <source>Downscale or disable downscaling for selected images. Downscaling is applied in runtime only, to improve performance and reduce memory usage, without altering the original image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>선택한 이미지를 축소하거나 축소를 해제합니다. 축소는 실행 중에만 적용되어 원본 이미지 데이터를 바꾸지 않고 성능을 높이고 메모리 사용량을 줄입니다. 해상도 변경을 영구적으로 적용하고 파일 크기를 줄이려면 축소와 이미지 최적화를 함께 켜세요.</translation>
    </message>
    <message>
        <source>Optimize images</source>
        <translation>이미지 최적화</translation>
    </message>
    <message>
        <source>Optimize images by changing image formats and choosing to discard cropped pixels. Optimizing alters the original image data to improve saving and loading performance, and to reduce save file size.</source>
        <translation>이미지 형식을 바꾸고 잘린 픽셀을 버릴지 선택하여 이미지를 최적화합니다. 최적화는 원본 이미지 데이터를 바꾸어 저장과 불러오기 성능을 높이고 저장 파일 크기를 줄입니다.</translation>
    </message>
    <message>
        <source>Any downscaling the image has will be made permanent. Disable downscaling first to keep the original size.</source>
        <translation>이미지의 축소가 모두 영구적으로 적용됩니다. 원래 크기를 유지하려면 먼저 축소를 해제하세요.</translation>
    </message>
    <message>
        <source>Change image locations</source>
        <translation>이미지 위치 변경</translation>
    </message>
    <message>
        <source>Change where image data is stored. Embedded images&apos; data is stored in the save file, while linked images reference separate files on disk. To change the default storage method see the setting &quot;Embed local images in save file&quot;.</source>
        <translation>이미지 데이터를 저장할 위치를 바꿉니다. 포함된 이미지의 데이터는 저장 파일 안에 보관되고, 링크된 이미지는 디스크의 별도 파일을 참조합니다. 기본 저장 방식을 바꾸려면 &quot;Embed local images in save file&quot; 설정을 확인하세요.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Image resolution</source>
        <translation>이미지 해상도</translation>
    </message>
    <message>
        <source>Downscale images that exceed the set maximum dimensions or disable any existing downscaling.&lt;br&gt;&lt;br&gt;Downscaling does not alter image data. To make the resolution change permanent and reduce file size, enable downscaling together with Optimize images.</source>
        <translation>설정한 최대 크기를 넘는 이미지를 축소하거나 기존 축소를 해제합니다.&lt;br&gt;&lt;br&gt;축소는 이미지 데이터를 바꾸지 않습니다. 해상도 변경을 영구적으로 적용하고 파일 크기를 줄이려면 축소와 이미지 최적화를 함께 켜세요.</translation>
    </message>
    <message>
        <source>Max width</source>
        <translation>최대 너비</translation>
    </message>
    <message>
        <source>Images that exceed the set width will be downscaled.</source>
        <translation>설정한 너비를 넘는 이미지는 축소됩니다.</translation>
    </message>
    <message>
        <source>Max height</source>
        <translation>최대 높이</translation>
    </message>
    <message>
        <source>Images that exceed the set height will be downscaled.</source>
        <translation>설정한 높이를 넘는 이미지는 축소됩니다.</translation>
    </message>
    <message>
        <source>Discard cropped data</source>
        <translation>잘린 데이터 버리기</translation>
    </message>
    <message>
        <source>Cropped pixels will be deleted/discarded from cropped images.</source>
        <translation>자른 이미지에서 잘린 픽셀을 삭제하여 버립니다.</translation>
    </message>
    <message>
        <source>Image data location</source>
        <translation>이미지 데이터 위치</translation>
    </message>
    <message>
        <source>&lt;b&gt;Link&lt;/b&gt; stores image data at an external location and reference them from the save file. Will export all previously embedded images and/or change location of already linked images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Embed&lt;/b&gt; stores image data directly within the save file. Will embed any previously linked images.</source>
        <translation>&lt;b&gt;링크&lt;/b&gt;는 이미지 데이터를 외부 위치에 저장하고 저장 파일에서 참조합니다. 이전에 포함된 이미지를 모두 내보내거나 이미 링크된 이미지의 위치를 바꿉니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;포함&lt;/b&gt;은 이미지 데이터를 저장 파일 안에 직접 저장합니다. 이전에 링크된 이미지를 모두 포함합니다.</translation>
    </message>
    <message>
        <source>Relink already linked images</source>
        <translation>이미 링크된 이미지 재연결</translation>
    </message>
    <message>
        <source>If an image is linked, selecting this option will create a new copy at the chosen location and update the link accordingly.</source>
        <translation>이미지가 링크되어 있으면 이 옵션을 선택할 때 선택한 위치에 새 사본을 만들고 링크를 그에 맞게 업데이트합니다.</translation>
    </message>
    <message>
        <source>Link to existing sources</source>
        <translation>기존 원본에 링크</translation>
    </message>
    <message>
        <source>If an embedded images&apos; source exists on a local disk, link to that instead of exporting the embedded image to the save location.</source>
        <translation>포함된 이미지의 원본이 로컬 디스크에 있으면 포함된 이미지를 저장 위치로 내보내는 대신 그 원본에 링크합니다.</translation>
    </message>
    <message>
        <source>Replace existing images</source>
        <translation>기존 이미지 바꾸기</translation>
    </message>
    <message>
        <source>Choose whether to overwrite existing images at the destination or assign a unique name when exporting.</source>
        <translation>내보낼 때 대상 위치의 기존 이미지를 덮어쓸지, 고유한 이름을 붙일지 선택합니다.</translation>
    </message>
    <message>
        <source>Invalid export directory, please select an existing location.</source>
        <translation>내보내기 디렉터리가 잘못되었습니다. 기존 위치를 선택하세요.</translation>
    </message>
    <message>
        <source>Apply image modifications</source>
        <translation>이미지 수정 적용</translation>
    </message>
    <message numerus="yes">
        <source>Changes will be applied on %n image(s).</source>
        <translation>
            <numerusform>이미지 %n개에 변경 사항이 적용됩니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>This change can&apos;t be undone.</source>
        <translation>이 변경은 되돌릴 수 없습니다.</translation>
    </message>
    <message>
        <source>This feature is in beta and may be unstable, it&apos;s recommended to back up your scene before using the feature.</source>
        <translation>이 기능은 베타 버전이라 불안정할 수 있습니다. 사용하기 전에 장면을 백업하는 것이 좋습니다.</translation>
    </message>
</context>
<context>
    <name>ImageManagementHandler</name>
    <message>
        <source>Images were modified successfully!</source>
        <translation>이미지를 수정했습니다!</translation>
    </message>
</context>
<context>
    <name>ImageManagementPreview</name>
    <message numerus="yes">
        <source>%n image(s) will be affected</source>
        <translation>
            <numerusform>이미지 %n개가 영향을 받습니다</numerusform>
        </translation>
    </message>
    <message>
        <source>Selected: %0</source>
        <translation>선택: %0</translation>
    </message>
    <message>
        <source>Images: %0</source>
        <translation>이미지: %0</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>미리 보기</translation>
    </message>
    <message>
        <source>No images will be affected by the selected settings.</source>
        <translation>선택한 설정으로 영향을 받는 이미지가 없습니다.</translation>
    </message>
    <message>
        <source>Original image file data will be altered due to Optimize image settings.</source>
        <translation>이미지 최적화 설정으로 인해 원본 이미지 파일 데이터가 바뀝니다.</translation>
    </message>
    <message numerus="yes">
        <source>Used by %n item(s) in the scene.</source>
        <translation>
            <numerusform>장면의 항목 %n개에서 사용 중입니다.</numerusform>
        </translation>
    </message>
    <message>
        <source>Format</source>
        <translation>형식</translation>
    </message>
    <message>
        <source>Dimensions</source>
        <translation>크기(픽셀)</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>위치</translation>
    </message>
    <message>
        <source>Discard crop data</source>
        <translation>잘린 데이터 버리기</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>New</source>
        <translation>새 값</translation>
    </message>
</context>
<context>
    <name>ImageModifier</name>
    <message>
        <source>Modifying images</source>
        <translation>이미지 수정 중</translation>
    </message>
</context>
<context>
    <name>KeyBinder</name>
    <message>
        <source>Remove alias</source>
        <translation>별칭 제거</translation>
    </message>
    <message>
        <source>Add alias</source>
        <translation>별칭 추가</translation>
    </message>
    <message>
        <source>System global shortcut.</source>
        <translation>시스템 전역 단축키입니다.</translation>
    </message>
    <message>
        <source>Bind error</source>
        <translation>할당 오류</translation>
    </message>
    <message>
        <source>%0 can&apos;t be bound to left mouse button only. Doing this would impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>%0을(를) 마우스 왼쪽 버튼 하나에만 할당할 수 없습니다. 그렇게 하면 버튼이나 입력란 같은 인터페이스 요소를 클릭할 수 없게 됩니다.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>Bind warning</source>
        <translation>할당 경고</translation>
    </message>
    <message>
        <source>Are you sure you want to bind %0 to the left mouse button only? Doing this might impair your ability to click on things in the interface like buttons or input fields.</source>
        <translation>%0을(를) 마우스 왼쪽 버튼 하나에만 할당하시겠습니까? 그렇게 하면 버튼이나 입력란 같은 인터페이스 요소를 클릭하기 어려워질 수 있습니다.</translation>
    </message>
    <message>
        <source>Bind</source>
        <translation>할당</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind %0?</source>
        <translation>%0의 할당을 해제하시겠습니까?</translation>
    </message>
    <message>
        <source>Binding is already in use by:</source>
        <translation>이 할당은 다음에서 이미 사용 중입니다:</translation>
    </message>
    <message>
        <source>Are you sure you want to unbind them?</source>
        <translation>이 할당들을 해제하시겠습니까?</translation>
    </message>
    <message>
        <source>Unbind warning</source>
        <translation>할당 해제 경고</translation>
    </message>
    <message>
        <source>Unbind</source>
        <translation>할당 해제</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the alias %0 from %1?</source>
        <translation>%1에서 별칭 %0을(를) 제거하시겠습니까?</translation>
    </message>
    <message>
        <source>System global</source>
        <translation>시스템 전역</translation>
    </message>
    <message>
        <source>Makes the shortcut work no matter which application is currently in focus on your desktop.</source>
        <translation>데스크톱에서 어떤 애플리케이션에 초점이 있든 단축키가 작동하게 합니다.</translation>
    </message>
    <message>
        <source>Empty</source>
        <translation>비어 있음</translation>
    </message>
    <message>
        <source>Mouse buttons</source>
        <translation>마우스 버튼</translation>
    </message>
    <message>
        <source>Mouse buttons can be used for both continuous and trigger actions. Extra mouse buttons can also be bound.</source>
        <translation>마우스 버튼은 누르는 동안 계속되는 동작과 한 번 실행되는 동작 모두에 쓸 수 있습니다. 추가 마우스 버튼도 할당할 수 있습니다.</translation>
    </message>
    <message>
        <source>Keyboard keys</source>
        <translation>키보드 키</translation>
    </message>
    <message>
        <source>Specifies which keyboard keys that needs to be pressed to trigger the action.&lt;br&gt;&lt;br&gt;For non-English letter keys Brimlow will try to figure out if it is a standard shortcut key or, if not, allow you to use that letter key when binding your shortcuts.</source>
        <translation>동작을 실행하려면 눌러야 하는 키보드 키를 지정합니다.&lt;br&gt;&lt;br&gt;영어가 아닌 문자 키는 Brimlow가 표준 단축키인지 판단하고, 그렇지 않으면 단축키를 할당할 때 그 문자 키를 쓸 수 있게 합니다.</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>기본값</translation>
    </message>
    <message>
        <source>Add alias for %0</source>
        <translation>%0의 별칭 추가</translation>
    </message>
    <message>
        <source>Rebind %0</source>
        <translation>%0 다시 할당</translation>
    </message>
    <message>
        <source>Selected shortcut conflicts with a shortcut that you&apos;re currently editing. Assign a different shortcut or finish editing the previous shortcut first.</source>
        <translation>선택한 단축키가 지금 편집 중인 단축키와 충돌합니다. 다른 단축키를 할당하거나 이전 단축키 편집을 먼저 마치세요.</translation>
    </message>
</context>
<context>
    <name>LicenseDialog</name>
    <message>
        <source>Licenses</source>
        <translation>라이선스</translation>
    </message>
</context>
<context>
    <name>LicenseTabContent</name>
    <message>
        <source>Version: %0</source>
        <translation>버전: %0</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%0&quot;&gt;Website&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%0&quot;&gt;웹사이트&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>LogDialog</name>
    <message>
        <source>Log</source>
        <translation>로그</translation>
    </message>
    <message>
        <source>Save log</source>
        <translation>로그 저장</translation>
    </message>
    <message>
        <source>Select log file name</source>
        <translation>로그 파일 이름 선택</translation>
    </message>
    <message>
        <source>Log file</source>
        <translation>로그 파일</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>MainFrame</name>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Untitled</source>
        <translation>제목 없음</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before exiting?</source>
        <translation>현재 장면에 저장하지 않은 변경 사항이 있습니다. 종료하기 전에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Please wait, still loading...</source>
        <translation>잠시 기다려 주세요. 아직 불러오는 중입니다...</translation>
    </message>
    <message>
        <source>Canvas locked</source>
        <translation>캔버스가 잠겨 있음</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before clearing?</source>
        <translation>현재 장면에 저장하지 않은 변경 사항이 있습니다. 지우기 전에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Canceling</source>
        <translation>취소하는 중</translation>
    </message>
    <message>
        <source>Disable this mode by giving the Brimlow window focus.</source>
        <translation>Brimlow 창에 포커스를 주면 이 모드가 해제됩니다.</translation>
    </message>
    <message>
        <source>The only way to disable this mode will be through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>이 모드를 해제하는 방법은 작업 표시줄 썸네일 버튼이나 키보드 단축키(%0)뿐입니다.</translation>
    </message>
    <message>
        <source>Are you sure you want Brimlow to ignore mouse events?</source>
        <translation>Brimlow가 마우스 이벤트를 무시하도록 하시겠습니까?</translation>
    </message>
    <message>
        <source>Transparent to mouse</source>
        <translation>마우스 통과</translation>
    </message>
    <message>
        <source>Transparent to mouse enabled</source>
        <translation>마우스 통과를 켰습니다</translation>
    </message>
    <message>
        <source>Transparent to mouse disabled</source>
        <translation>마우스 통과를 껐습니다</translation>
    </message>
    <message>
        <source>Are you sure you want to enable Overlay mode?</source>
        <translation>오버레이 모드를 켜시겠습니까?</translation>
    </message>
    <message>
        <source>To add images in Overlay Mode either drag drop onto existing images or use the open images action (%1)</source>
        <translation>오버레이 모드에서 이미지를 추가하려면 기존 이미지 위에 끌어다 놓거나 이미지 열기 동작(%1)을 사용하세요</translation>
    </message>
    <message>
        <source>Disable this mode through the task bar thumbnail button or the keyboard shortcut (%0).</source>
        <translation>작업 표시줄 썸네일 버튼이나 키보드 단축키(%0)로 이 모드를 해제할 수 있습니다.</translation>
    </message>
    <message>
        <source>Overlay mode</source>
        <translation>오버레이 모드</translation>
    </message>
    <message>
        <source>Overlay mode enabled</source>
        <translation>오버레이 모드를 켰습니다</translation>
    </message>
    <message>
        <source>Overlay mode disabled</source>
        <translation>오버레이 모드를 껐습니다</translation>
    </message>
    <message>
        <source>Help improve Brimlow with data?</source>
        <translation>데이터로 Brimlow 개선에 도움을 주시겠습니까?</translation>
    </message>
    <message>
        <source>Don&apos;t allow</source>
        <translation>허용 안 함</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>허용</translation>
    </message>
    <message>
        <source>Help us make Brimlow better by sending anonymous data and statistics about usage. No personal data or images will be sent. You can turn this off at any time in settings.</source>
        <translation>사용에 관한 익명 데이터와 통계를 보내 Brimlow 개선에 도움을 주세요. 개인 데이터나 이미지는 보내지 않습니다. 설정에서 언제든지 끌 수 있습니다.</translation>
    </message>
    <message>
        <source> Learn more.</source>
        <translation> 자세히 알아보기.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>바꾸기</translation>
    </message>
    <message>
        <source>Image already exists</source>
        <translation>이미지가 이미 있습니다</translation>
    </message>
    <message>
        <source>Keep both</source>
        <translation>둘 다 유지</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Apply choice to this queue</source>
        <translation>이 선택을 대기열 전체에 적용</translation>
    </message>
    <message>
        <source>Remember choice for future files</source>
        <translation>이후 파일에도 이 선택 기억</translation>
    </message>
    <message>
        <source>A file named %0 already exists. Would you like to replace the existing image or keep both and rename the new image?</source>
        <translation>%0(이)라는 이름의 파일이 이미 있습니다. 기존 이미지를 바꾸시겠습니까, 아니면 둘 다 유지하고 새 이미지의 이름을 바꾸시겠습니까?</translation>
    </message>
    <message>
        <source>Disable transparent to mouse mode</source>
        <translation>마우스 통과 모드 끄기</translation>
    </message>
    <message>
        <source>Enable transparent to mouse mode</source>
        <translation>마우스 통과 모드 켜기</translation>
    </message>
    <message>
        <source>Disable overlay mode</source>
        <translation>오버레이 모드 끄기</translation>
    </message>
    <message>
        <source>Enable overlay mode</source>
        <translation>오버레이 모드 켜기</translation>
    </message>
    <message>
        <source>Canvas locked, unlock with %0.</source>
        <translation>캔버스가 잠겨 있습니다. %0 키로 잠금을 해제하세요.</translation>
    </message>
    <message>
        <source>Canvas locked, unlock through the context menu.</source>
        <translation>캔버스가 잠겨 있습니다. 컨텍스트 메뉴에서 잠금을 해제하세요.</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>관리</translation>
    </message>
    <message>
        <source>Configure custom optimization rules.</source>
        <translation>사용자 지정 최적화 규칙을 설정합니다.</translation>
    </message>
    <message>
        <source>Check now</source>
        <translation>지금 확인</translation>
    </message>
    <message>
        <source>Uninstall</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>View log</source>
        <translation>로그 보기</translation>
    </message>
    <message>
        <source>Brimlow</source>
        <translation>Brimlow</translation>
    </message>
    <message>
        <source>Tray icon mode enabled!</source>
        <translation>트레이 아이콘 모드를 켰습니다!</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save them before updating?</source>
        <translation>현재 장면에 저장하지 않은 변경 사항이 있습니다. 업데이트하기 전에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Window locked</source>
        <translation>창을 잠갔습니다</translation>
    </message>
    <message>
        <source>Window unlocked</source>
        <translation>창 잠금을 해제했습니다</translation>
    </message>
    <message>
        <source>Canvas unlocked</source>
        <translation>캔버스 잠금을 해제했습니다</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>내보내기를 완료했습니다!</translation>
    </message>
    <message>
        <source>Save successful!</source>
        <translation>저장했습니다!</translation>
    </message>
    <message>
        <source>Export selected as scene</source>
        <translation>선택 영역을 장면으로 내보내기</translation>
    </message>
    <message>
        <source>Export scene</source>
        <translation>장면 내보내기</translation>
    </message>
    <message>
        <source>Select location for temporary directory</source>
        <translation>임시 디렉터리 위치 선택</translation>
    </message>
    <message>
        <source>uninstall</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>install</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>성공</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>installed</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>uninstalled</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>확인 중...</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>This will %0 file associations for .brw files in the file manager. Are you sure?</source>
        <translation>파일 관리자에서 .brw 파일의 파일 연결을 %0합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Successfully %0 file associations. You might need to restart the file manager for this to take effect.</source>
        <translation>파일 연결을 %0했습니다. 적용하려면 파일 관리자를 다시 시작해야 할 수 있습니다.</translation>
    </message>
    <message>
        <source>This will %0 the thumbnail provider for .brw files in the file manager. Are you sure?</source>
        <translation>파일 관리자에서 .brw 파일의 썸네일 공급자를 %0합니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>There is no language &quot;%1&quot;: the texts are shown in English.</source>
        <translation>&quot;%1&quot;(이)라는 언어가 없습니다. 텍스트가 영어로 표시됩니다.</translation>
    </message>
    <message>
        <source>The settings file %1 could not be read.
It was kept as %2.
The settings start from their defaults.</source>
        <translation>설정 파일 %1을(를) 읽을 수 없습니다.
%2(으)로 보관했습니다.
설정은 기본값에서 시작합니다.</translation>
    </message>
    <message>
        <source>Some values in %1 did not fit.
These settings are back at their defaults:
%2</source>
        <translation>%1의 일부 값이 맞지 않습니다.
다음 설정을 기본값으로 되돌렸습니다:
%2</translation>
    </message>
    <message>
        <source>Nothing could be read from the drop:
the program it came from handed over no data.
Try dropping again.</source>
        <translation>드롭에서 아무것도 읽을 수 없습니다:
드롭한 프로그램이 데이터를 넘겨주지 않았습니다.
다시 드롭해 보세요.</translation>
    </message>
    <message>
        <source>The command line sets settings that Brimlow does not have.
They were not written:
%1</source>
        <translation>명령줄이 Brimlow에 없는 설정을 지정했습니다.
이 설정은 기록되지 않았습니다:
%1</translation>
    </message>
    <message>
        <source>%1 holds more than %2 key bindings for an action.
Only the first %2 are used for:
%3</source>
        <translation>%1에 한 동작의 키 바인딩이 %2개를 넘게 있습니다.
처음 %2개만 사용되는 동작:
%3</translation>
    </message>
</context>
<context>
    <name>NormalizeSourceWidgetAction</name>
    <message>
        <source>Average</source>
        <translation>평균</translation>
    </message>
    <message>
        <source>From first</source>
        <translation>첫 번째 이미지 기준</translation>
    </message>
</context>
<context>
    <name>Note</name>
    <message>
        <source>Text color</source>
        <translation>글자 색</translation>
    </message>
    <message>
        <source>Text highlight color</source>
        <translation>글자 강조 색</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>굵게</translation>
    </message>
    <message>
        <source>Toggle bold text</source>
        <translation>굵게 켜기/끄기</translation>
    </message>
    <message>
        <source>Italic</source>
        <translation>기울임꼴</translation>
    </message>
    <message>
        <source>Toggle italic text</source>
        <translation>기울임꼴 켜기/끄기</translation>
    </message>
    <message>
        <source>Underline</source>
        <translation>밑줄</translation>
    </message>
    <message>
        <source>Toggle text underline</source>
        <translation>밑줄 켜기/끄기</translation>
    </message>
    <message>
        <source>Strikethrough</source>
        <translation>취소선</translation>
    </message>
    <message>
        <source>Toggle text strikethrough</source>
        <translation>취소선 켜기/끄기</translation>
    </message>
    <message>
        <source>Insert link</source>
        <translation>링크 삽입</translation>
    </message>
    <message>
        <source>Bulleted list</source>
        <translation>글머리 기호 목록</translation>
    </message>
    <message>
        <source>Toggle bulleted list</source>
        <translation>글머리 기호 목록 켜기/끄기</translation>
    </message>
    <message>
        <source>Numbered list</source>
        <translation>번호 매기기 목록</translation>
    </message>
    <message>
        <source>Toggle numbered list</source>
        <translation>번호 매기기 목록 켜기/끄기</translation>
    </message>
    <message>
        <source>Checklist</source>
        <translation>체크리스트</translation>
    </message>
    <message>
        <source>Toggle checklist</source>
        <translation>체크리스트 켜기/끄기</translation>
    </message>
    <message>
        <source>Increase indentation</source>
        <translation>들여쓰기 늘리기</translation>
    </message>
    <message>
        <source>Decrease indentation</source>
        <translation>들여쓰기 줄이기</translation>
    </message>
    <message>
        <source>Align left</source>
        <translation>왼쪽 정렬</translation>
    </message>
    <message>
        <source>Align text left</source>
        <translation>텍스트 왼쪽 정렬</translation>
    </message>
    <message>
        <source>Align center</source>
        <translation>가운데 정렬</translation>
    </message>
    <message>
        <source>Align text center</source>
        <translation>텍스트 가운데 정렬</translation>
    </message>
    <message>
        <source>Align justify</source>
        <translation>양쪽 정렬</translation>
    </message>
    <message>
        <source>Align text justify</source>
        <translation>텍스트 양쪽 정렬</translation>
    </message>
    <message>
        <source>Align right</source>
        <translation>오른쪽 정렬</translation>
    </message>
    <message>
        <source>Align text right</source>
        <translation>텍스트 오른쪽 정렬</translation>
    </message>
    <message>
        <source>Clear formatting</source>
        <translation>서식 지우기</translation>
    </message>
    <message>
        <source>Clear text formatting</source>
        <translation>텍스트 서식 지우기</translation>
    </message>
    <message>
        <source>Type &apos;* &apos; to start a new bulleted list.</source>
        <translation>&apos;* &apos;를 입력하면 새 글머리 기호 목록이 시작됩니다.</translation>
    </message>
    <message>
        <source>Type &apos;1. &apos; to start a new numbered list.</source>
        <translation>&apos;1. &apos;을 입력하면 새 번호 매기기 목록이 시작됩니다.</translation>
    </message>
    <message>
        <source>Type &apos;[ ] &apos; to start a new checklist.</source>
        <translation>&apos;[ ] &apos;를 입력하면 새 체크리스트가 시작됩니다.</translation>
    </message>
    <message>
        <source>Increase font size</source>
        <translation>글꼴 크기 늘리기</translation>
    </message>
    <message>
        <source>Decrease font size</source>
        <translation>글꼴 크기 줄이기</translation>
    </message>
    <message>
        <source>Select next font</source>
        <translation>다음 글꼴 선택</translation>
    </message>
    <message>
        <source>Select previous font</source>
        <translation>이전 글꼴 선택</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Text background color</source>
        <translation>텍스트 배경색</translation>
    </message>
    <message>
        <source>Auto size</source>
        <translation>자동 크기</translation>
    </message>
    <message>
        <source>Toggle note auto size</source>
        <translation>노트 자동 크기 켜기/끄기</translation>
    </message>
    <message>
        <source>Toggle style</source>
        <translation>스타일 전환</translation>
    </message>
    <message>
        <source>Toggle note style</source>
        <translation>노트 스타일 전환</translation>
    </message>
    <message>
        <source>Multi Note</source>
        <translation>다중 노트</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>노트</translation>
    </message>
</context>
<context>
    <name>NoteEditingToolbar</name>
    <message>
        <source>Nothing was pasted into the note: a note holds only text, and the clipboard holds none.
To paste a picture, finish editing the note and paste it onto the board.</source>
        <translation>메모에 아무것도 붙여넣지 않았습니다: 메모는 텍스트만 담을 수 있는데 클립보드에 텍스트가 없습니다.
그림을 붙여넣으려면 메모 편집을 마친 뒤 보드에 붙여넣으세요.</translation>
    </message>
</context>
<context>
    <name>NoteToolbar</name>
    <message>
        <source>Select highlight color</source>
        <translation>강조 색 선택</translation>
    </message>
    <message>
        <source>Select background color</source>
        <translation>배경색 선택</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>글자 색 선택</translation>
    </message>
    <message>
        <source>Comfortable</source>
        <translation>여유 있게</translation>
    </message>
    <message>
        <source>Compact</source>
        <translation>좁게</translation>
    </message>
</context>
<context>
    <name>OrganizeMenu</name>
    <message>
        <source>Organize</source>
        <translation>정리</translation>
    </message>
    <message>
        <source>Send to...</source>
        <translation>보내기...</translation>
    </message>
    <message>
        <source>Arrange by...</source>
        <translation>배치 기준...</translation>
    </message>
    <message>
        <source>Align...</source>
        <translation>정렬...</translation>
    </message>
    <message>
        <source>Distribute...</source>
        <translation>나란히 배치...</translation>
    </message>
    <message>
        <source>Normalize...</source>
        <translation>크기 맞추기...</translation>
    </message>
</context>
<context>
    <name>Paste</name>
    <message>
        <source>Paste warning</source>
        <translation>붙여넣기 경고</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>You are about to paste %0 characters into a note. This might significantly slow down performance. Are you sure you want to continue?</source>
        <translation>노트에 %0자를 붙여넣으려고 합니다. 성능이 크게 느려질 수 있습니다. 계속하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>PasteLoader</name>
    <message>
        <source>Pasting</source>
        <translation>붙여넣는 중</translation>
    </message>
    <message>
        <source>Sending paste data</source>
        <translation>붙여넣기 데이터 보내는 중</translation>
    </message>
</context>
<context>
    <name>PlatformHandler</name>
    <message>
        <source>Brimlow scene</source>
        <translation>Brimlow 장면</translation>
    </message>
    <message>
        <source>Open scene</source>
        <translation>장면 열기</translation>
    </message>
    <message>
        <source>Open images</source>
        <translation>이미지 열기</translation>
    </message>
</context>
<context>
    <name>Playback</name>
    <message>
        <source>Play / Pause</source>
        <translation>재생 / 일시 정지</translation>
    </message>
    <message>
        <source>Next frame</source>
        <translation>다음 프레임</translation>
    </message>
    <message>
        <source>Previous frame</source>
        <translation>이전 프레임</translation>
    </message>
    <message>
        <source>Show all frames</source>
        <translation>모든 프레임 표시</translation>
    </message>
    <message>
        <source>Playback</source>
        <translation>재생</translation>
    </message>
    <message>
        <source>x%0</source>
        <translation>x%0</translation>
    </message>
    <message>
        <source>Playback speed x%0</source>
        <translation>재생 속도 x%0</translation>
    </message>
</context>
<context>
    <name>PlaybackToolbar</name>
    <message>
        <source>Frame</source>
        <translation>프레임</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>지연</translation>
    </message>
</context>
<context>
    <name>ProgressWidget</name>
    <message>
        <source>Cancel load</source>
        <translation>불러오기 취소</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>Are you sure you want to cancel the load operation?</source>
        <translation>불러오기 작업을 취소하시겠습니까?</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>불러오는 중</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>Edited %n second(s) ago</source>
        <translation>
            <numerusform>%n초 전에 편집함</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n minute(s) ago</source>
        <translation>
            <numerusform>%n분 전에 편집함</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n hour(s) ago</source>
        <translation>
            <numerusform>%n시간 전에 편집함</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Edited %n day(s) ago</source>
        <translation>
            <numerusform>%n일 전에 편집함</numerusform>
        </translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>고정 해제</translation>
    </message>
    <message>
        <source>Pin</source>
        <translation>고정</translation>
    </message>
    <message>
        <source>Export images</source>
        <translation>이미지 내보내기</translation>
    </message>
    <message>
        <source>Embedded</source>
        <translation>포함됨</translation>
    </message>
</context>
<context>
    <name>RecentFilesHandler</name>
    <message>
        <source>Remove from the list of recent files?</source>
        <translation>최근 파일 목록에서 제거하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>RecentFilesWidget</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>찾아보기</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>최근 파일</translation>
    </message>
    <message>
        <source>Unpin recent file warning</source>
        <translation>최근 파일 고정 해제 경고</translation>
    </message>
    <message>
        <source>Unpin</source>
        <translation>고정 해제</translation>
    </message>
    <message>
        <source>Are you sure you want to unpin the selected file? Since it hasn&apos;t been loaded in a while it won&apos;t show up in recent files after unpinning.</source>
        <translation>선택한 파일의 고정을 해제하시겠습니까? 한동안 불러오지 않은 파일이므로 고정을 해제하면 최근 파일에 표시되지 않습니다.</translation>
    </message>
    <message>
        <source>Remove recent file warning</source>
        <translation>최근 파일 제거 경고</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>제거</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected file from the list of recent files?</source>
        <translation>선택한 파일을 최근 파일 목록에서 제거하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>RegularFileReader</name>
    <message>
        <source>Not a regular file.</source>
        <translation>일반 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>The file is too large (%0 bytes).</source>
        <translation>파일이 너무 큽니다(%0바이트).</translation>
    </message>
</context>
<context>
    <name>RelinkDialog</name>
    <message>
        <source>Missing external images</source>
        <translation>외부 이미지 없음</translation>
    </message>
    <message>
        <source>Some local images could not be opened. Re-link or replace them below.</source>
        <translation>일부 로컬 이미지를 열 수 없습니다. 아래에서 재연결하거나 바꾸세요.</translation>
    </message>
    <message>
        <source>You can double click missing images later to re-link them.</source>
        <translation>없는 이미지는 나중에 두 번 클릭하여 재연결할 수 있습니다.</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>이유</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>경로</translation>
    </message>
    <message>
        <source>Solution</source>
        <translation>해결 방법</translation>
    </message>
    <message>
        <source>Delete unresolved</source>
        <translation>해결 안 된 항목 삭제</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Re-link folder</source>
        <translation>폴더 재연결</translation>
    </message>
    <message>
        <source>Re-link</source>
        <translation>재연결</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>유지</translation>
    </message>
    <message>
        <source>Delete unresolved warning</source>
        <translation>해결 안 된 항목 삭제 경고</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Are you sure you want to delete all unresolved missing images?&lt;br&gt;&lt;br&gt;If you keep them they can be re-linked at a later time.</source>
        <translation>해결되지 않은 없는 이미지를 모두 삭제하시겠습니까?&lt;br&gt;&lt;br&gt;유지하면 나중에 재연결할 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>RelinkHandler</name>
    <message>
        <source>Relink %0</source>
        <translation>%0 재연결</translation>
    </message>
    <message>
        <source>or %0</source>
        <translation>또는 %0 키로</translation>
    </message>
    <message>
        <source>or use the context menu</source>
        <translation>또는 컨텍스트 메뉴로</translation>
    </message>
    <message>
        <source>to open re-link window</source>
        <translation>재연결 창 열기</translation>
    </message>
    <message>
        <source>Replace %0</source>
        <translation>%0 바꾸기</translation>
    </message>
</context>
<context>
    <name>RelinkTableDelegate</name>
    <message>
        <source>Re-linking...</source>
        <translation>재연결하는 중...</translation>
    </message>
    <message>
        <source>Successfully re-linked!</source>
        <translation>재연결했습니다!</translation>
    </message>
    <message>
        <source>Could not find image on disk.</source>
        <translation>디스크에서 이미지를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>Failed to open file: %0</source>
        <translation>파일을 열지 못했습니다: %0</translation>
    </message>
</context>
<context>
    <name>Relinker</name>
    <message>
        <source>Relinking image</source>
        <translation>이미지 재연결 중</translation>
    </message>
</context>
<context>
    <name>RemoveRecentDialog</name>
    <message>
        <source>Could not open file</source>
        <translation>파일을 열 수 없습니다</translation>
    </message>
    <message>
        <source>Remove from recent</source>
        <translation>최근 파일에서 제거</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>유지</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>File to overwrite is not writable: %0</source>
        <translation>덮어쓸 파일에 쓸 수 없습니다: %0</translation>
    </message>
    <message>
        <source>Source file %0 does not exist.</source>
        <translation>원본 파일 %0이(가) 없습니다.</translation>
    </message>
    <message>
        <source>Could not create temporary save file %0: %1</source>
        <translation>임시 저장 파일 %0을(를) 만들 수 없습니다: %1</translation>
    </message>
    <message>
        <source>Not enough free space on &apos;%0&apos;. Required: %1, available: %2.</source>
        <translation>&apos;%0&apos;의 여유 공간이 부족합니다. 필요: %1, 사용 가능: %2.</translation>
    </message>
    <message>
        <source>Source file %0 can not be copied to %1: %2.</source>
        <translation>원본 파일 %0을(를) %1(으)로 복사할 수 없습니다: %2.</translation>
    </message>
    <message>
        <source>Writing aborted by application.</source>
        <translation>애플리케이션이 쓰기를 중단했습니다.</translation>
    </message>
    <message>
        <source>Could not overwrite save file %0: %1</source>
        <translation>저장 파일 %0을(를) 덮어쓸 수 없습니다: %1</translation>
    </message>
    <message>
        <source>The copy ended early</source>
        <translation>복사가 중간에 끝났습니다</translation>
    </message>
    <message>
        <source>The name %0 holds bytes that are not valid UTF-8: Brimlow cannot write a file of that name. Choose another name.</source>
        <translation>이름 %0에 유효한 UTF-8이 아닌 바이트가 있습니다. Brimlow는 이 이름으로 파일을 쓸 수 없습니다. 다른 이름을 선택하세요.</translation>
    </message>
    <message>
        <source>%0 was saved, but the system could not confirm that it reached the disk: %1</source>
        <translation>%0이(가) 저장되었지만 시스템이 디스크에 기록되었는지 확인하지 못했습니다: %1</translation>
    </message>
</context>
<context>
    <name>SaveFileLoader</name>
    <message>
        <source>Attempting to recover scene</source>
        <translation>장면 복구 시도 중</translation>
    </message>
    <message>
        <source>Opening scene</source>
        <translation>장면 여는 중</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow (%0). Some features are unavailable until Brimlow is updated.</source>
        <translation>이 Brimlow 파일은 더 새로운 버전의 Brimlow(%0)에서 만들어졌습니다. Brimlow를 업데이트할 때까지 일부 기능을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Saving scene</source>
        <translation>장면 저장 중</translation>
    </message>
    <message>
        <source>This might take longer than usual.</source>
        <translation>평소보다 오래 걸릴 수 있습니다.</translation>
    </message>
    <message>
        <source>A legacy scene file holds at most %0 items and %0 images.</source>
        <translation>이전 형식의 장면 파일에는 최대 항목 %0개와 이미지 %0개를 담을 수 있습니다.</translation>
    </message>
    <message>
        <source>Updating incorrect metadata...</source>
        <translation>잘못된 메타데이터를 업데이트하는 중...</translation>
    </message>
    <message>
        <source>Updating format information...</source>
        <translation>형식 정보를 업데이트하는 중...</translation>
    </message>
    <message>
        <source>Failed updating image data, trying to rebuild it...</source>
        <translation>이미지 데이터를 업데이트하지 못했습니다. 다시 만드는 중...</translation>
    </message>
    <message>
        <source>Scanning for images</source>
        <translation>이미지 검색 중</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>이미지 복구 시도 중</translation>
    </message>
    <message>
        <source>%0 and %1 more</source>
        <translation>%0 외 %1개</translation>
    </message>
    <message>
        <source>The restored board is not tied to %0, so that saving it does not replace that file. Save it under a new name.</source>
        <translation>복원된 보드는 %0에 연결되어 있지 않으므로 저장해도 그 파일을 바꾸지 않습니다. 새 이름으로 저장하세요.</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave are damaged: their bytes differ from what was stored. They show as missing pictures, to relink to a whole copy: %2.</source>
        <translation>이 자동 저장의 그림 %1개 중 %0개가 손상되었습니다. 데이터가 저장된 내용과 다릅니다. 이 그림들은 누락된 그림으로 표시되며, 온전한 사본에 다시 연결할 수 있습니다: %2.</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this autosave were stored without a checksum and could not be checked: %2.</source>
        <translation>이 자동 저장의 그림 %1개 중 %0개는 체크섬 없이 저장되어 확인할 수 없었습니다: %2.</translation>
    </message>
    <message>
        <source>%0 of the %1 pictures in this board are damaged: their bytes differ from what the board recorded for them. Without anyone to answer whether to open it anyway, it is not opened: %2.</source>
        <translation>이 보드의 그림 %1개 중 %0개가 손상되었습니다. 데이터가 보드에 기록된 내용과 다릅니다. 그래도 열지 답할 사람이 없으므로 열지 않습니다: %2.</translation>
    </message>
    <message>
        <source>This Brimlow file is from a newer version of Brimlow. Some features are unavailable until Brimlow is updated.</source>
        <translation>이 Brimlow 파일은 더 새로운 버전의 Brimlow에서 만들어졌습니다. Brimlow를 업데이트할 때까지 일부 기능을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>Checking pictures... %0%</source>
        <translation>이미지 확인 중... %0%</translation>
    </message>
</context>
<context>
    <name>SaveLoadHandler</name>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;save&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>장면을 닫을 때 저장하지 않은 변경 사항을 자동으로 &lt;b&gt;저장&lt;/b&gt;하시겠습니까?</translation>
    </message>
    <message>
        <source>Yes, always save</source>
        <translation>예, 항상 저장</translation>
    </message>
    <message>
        <source>No, always ask</source>
        <translation>아니요, 항상 묻기</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>버리기</translation>
    </message>
    <message>
        <source>Are you sure you want to automatically &lt;b&gt;discard&lt;/b&gt; unsaved changes when you close a scene?</source>
        <translation>장면을 닫을 때 저장하지 않은 변경 사항을 자동으로 &lt;b&gt;버리시겠습니까&lt;/b&gt;?</translation>
    </message>
    <message>
        <source>Yes, always discard</source>
        <translation>예, 항상 버리기</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Unsaved warning</source>
        <translation>저장 안 됨 경고</translation>
    </message>
    <message>
        <source>Legacy Brimlow scene</source>
        <translation>이전 형식 Brimlow 장면</translation>
    </message>
    <message>
        <source>Brimlow scene</source>
        <translation>Brimlow 장면</translation>
    </message>
    <message>
        <source>Save scene</source>
        <translation>장면 저장</translation>
    </message>
    <message>
        <source>Save warning</source>
        <translation>저장 경고</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>계속</translation>
    </message>
    <message>
        <source>Legacy save format can be opened with older versions of Brimlow but might not support some newer features. Are you sure you want to continue?</source>
        <translation>이전 저장 형식은 이전 버전의 Brimlow에서 열 수 있지만 일부 새 기능을 지원하지 않을 수 있습니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>덮어쓰기</translation>
    </message>
    <message>
        <source>The file you are about to overwrite is write protected. Do you want to try to overwrite it anyway?</source>
        <translation>덮어쓰려는 파일이 쓰기 금지되어 있습니다. 그래도 덮어쓰기를 시도하시겠습니까?</translation>
    </message>
    <message>
        <source>You still have unsaved changes in the current scene. Do you want to save before loading?</source>
        <translation>현재 장면에 저장하지 않은 변경 사항이 있습니다. 불러오기 전에 저장하시겠습니까?</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>무시</translation>
    </message>
    <message>
        <source>External change detected</source>
        <translation>외부 변경이 감지되었습니다</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>다시 불러오기</translation>
    </message>
    <message>
        <source>This scene has been changed externally, do you want to reload it?</source>
        <translation>이 장면이 외부에서 변경되었습니다. 다시 불러오시겠습니까?</translation>
    </message>
    <message>
        <source>WARNING</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>다른 이름으로 저장</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it. Are you sure you want to overwrite it?</source>
        <translation>덮어쓰려는 파일이 연 뒤에 Brimlow 밖에서 변경되었습니다. 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt (incorrect signature).</source>
        <translation>열려는 파일이 손상되었을 수 있습니다(서명이 올바르지 않음).</translation>
    </message>
    <message>
        <source>Brimlow can attempt to recover as much data as possible, do you want to continue?</source>
        <translation>Brimlow가 가능한 한 많은 데이터를 복구해 볼 수 있습니다. 계속하시겠습니까?</translation>
    </message>
    <message>
        <source>Try to recover</source>
        <translation>복구 시도</translation>
    </message>
    <message>
        <source>Load error</source>
        <translation>불러오기 오류</translation>
    </message>
    <message>
        <source>Open anyway (unstable)</source>
        <translation>그래도 열기(불안정)</translation>
    </message>
    <message>
        <source>What would you like to do?</source>
        <translation>어떻게 하시겠습니까?</translation>
    </message>
    <message>
        <source>Attempt to recover the image data by force loading only the images(notes and image positions will be lost).</source>
        <translation>이미지만 강제로 불러와 이미지 데이터 복구를 시도합니다(노트와 이미지 위치는 사라집니다).</translation>
    </message>
    <message>
        <source>Open anyway</source>
        <translation>그래도 열기</translation>
    </message>
    <message>
        <source>(not recommended)</source>
        <translation>(권장하지 않음)</translation>
    </message>
    <message>
        <source>Might make Brimlow unstable, cause a crash or create a corrupt save file.</source>
        <translation>Brimlow가 불안정해지거나 충돌하거나 손상된 저장 파일이 만들어질 수 있습니다.</translation>
    </message>
    <message>
        <source>The file you are trying to open might be corrupt.</source>
        <translation>열려는 파일이 손상되었을 수 있습니다.</translation>
    </message>
    <message>
        <source>You are about to overwrite a file saved with a newer version of Brimlow (%0). This will discard any uses of new features in this scene, are you sure you want to overwrite it?</source>
        <translation>더 새로운 버전의 Brimlow(%0)로 저장된 파일을 덮어쓰려고 합니다. 이 장면에서 쓰인 새 기능은 모두 사라집니다. 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>Convert to new format</source>
        <translation>새 형식으로 변환</translation>
    </message>
    <message>
        <source>Legacy save format</source>
        <translation>이전 저장 형식</translation>
    </message>
    <message>
        <source>Keep old format</source>
        <translation>이전 형식 유지</translation>
    </message>
    <message>
        <source>Remember my choice for this file</source>
        <translation>이 파일에 대한 선택 기억하기</translation>
    </message>
    <message>
        <source>This file was saved in an older version of Brimlow.</source>
        <translation>이 파일은 이전 버전의 Brimlow로 저장되었습니다.</translation>
    </message>
    <message>
        <source>Convert to the new file format for:</source>
        <translation>새 파일 형식으로 변환하면 다음과 같은 이점이 있습니다:</translation>
    </message>
    <message>
        <source>Faster saving and loading</source>
        <translation>더 빠른 저장과 불러오기</translation>
    </message>
    <message>
        <source>Less disk space usage</source>
        <translation>더 적은 디스크 사용량</translation>
    </message>
    <message>
        <source>Original image file formats are kept (instead of png conversion)</source>
        <translation>원본 이미지 파일 형식 유지(png로 변환하지 않음)</translation>
    </message>
    <message>
        <source>Once converted, this scene can no longer be opened in older versions of Brimlow.</source>
        <translation>변환하면 이 장면은 이전 버전의 Brimlow에서 더 이상 열 수 없습니다.</translation>
    </message>
    <message>
        <source>The file you are trying to overwrite has been changed outside of Brimlow since you opened it and is no longer recognized as a Brimlow scene. Are you sure you want to overwrite it?</source>
        <translation>덮어쓰려는 파일이 연 뒤에 Brimlow 밖에서 변경되어 더 이상 Brimlow 장면으로 인식되지 않습니다. 덮어쓰시겠습니까?</translation>
    </message>
    <message>
        <source>Open warning</source>
        <translation>열기 경고</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>The folder of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>이 보드의 폴더 %0이(가) 더 이상 존재하지 않습니다: 이름이 바뀌었거나 이동 또는 삭제되었습니다. 보드를 저장할 위치를 선택하세요.</translation>
    </message>
    <message>
        <source>The file of this board, %0, no longer exists: it was renamed, moved or removed. Choose where to save the board.</source>
        <translation>이 보드의 파일 %0이(가) 더 이상 존재하지 않습니다: 이름이 바뀌었거나 이동 또는 삭제되었습니다. 보드를 저장할 위치를 선택하세요.</translation>
    </message>
    <message>
        <source>Without anyone to answer whether to recover it, it is not opened.</source>
        <translation>복구할지 답할 사람이 없으므로 열지 않습니다.</translation>
    </message>
</context>
<context>
    <name>SceneSerializerSqlite</name>
    <message>
        <source>Optimizing save file</source>
        <translation>저장 파일 최적화 중</translation>
    </message>
    <message>
        <source>Attempting to recover images</source>
        <translation>이미지 복구 시도 중</translation>
    </message>
    <message>
        <source>Scanning file</source>
        <translation>파일 검사 중</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>Language</source>
        <translation>언어</translation>
    </message>
    <message>
        <source>Application opacity</source>
        <translation>애플리케이션 불투명도</translation>
    </message>
    <message>
        <source>Globally adjust opacity of the window.</source>
        <translation>창 전체의 불투명도를 조정합니다.</translation>
    </message>
    <message>
        <source>Rounded window corners</source>
        <translation>둥근 창 모서리</translation>
    </message>
    <message>
        <source>Set window style on all windows except the main window.</source>
        <translation>기본 창을 제외한 모든 창에 적용합니다.</translation>
    </message>
    <message>
        <source>Application font</source>
        <translation>애플리케이션 글꼴</translation>
    </message>
    <message>
        <source>Secondary background</source>
        <translation>보조 배경</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>배경</translation>
    </message>
    <message>
        <source>Border</source>
        <translation>테두리</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>선택 영역</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>텍스트</translation>
    </message>
    <message>
        <source>Text hover</source>
        <translation>마우스 오버 텍스트</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>비활성</translation>
    </message>
    <message>
        <source>Menu background</source>
        <translation>메뉴 배경</translation>
    </message>
    <message>
        <source>Menu border</source>
        <translation>메뉴 테두리</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>기본</translation>
    </message>
    <message>
        <source>Secondary</source>
        <translation>보조</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>성공</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>경고</translation>
    </message>
    <message>
        <source>Danger</source>
        <translation>위험</translation>
    </message>
    <message>
        <source>Input background</source>
        <translation>입력란 배경</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>어둡게</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>밝게</translation>
    </message>
    <message>
        <source>Glass</source>
        <translation>유리</translation>
    </message>
    <message>
        <source>Custom1</source>
        <translation>사용자 1</translation>
    </message>
    <message>
        <source>Custom2</source>
        <translation>사용자 2</translation>
    </message>
    <message>
        <source>Custom3</source>
        <translation>사용자 3</translation>
    </message>
    <message>
        <source>Custom4</source>
        <translation>사용자 4</translation>
    </message>
    <message>
        <source>Toggle visibility and snapping to the grid.</source>
        <translation>그리드 표시와 맞추기를 켜거나 끕니다.</translation>
    </message>
    <message>
        <source>Enables precise placement in relation to the grid.</source>
        <translation>그리드를 기준으로 정확하게 배치할 수 있습니다.</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>모양</translation>
    </message>
    <message>
        <source>Item background</source>
        <translation>항목 배경</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>그리드</translation>
    </message>
    <message>
        <source>Canvas</source>
        <translation>캔버스</translation>
    </message>
    <message>
        <source>Canvas background</source>
        <translation>캔버스 배경</translation>
    </message>
    <message>
        <source>Auto optimize imported images</source>
        <translation>가져온 이미지 자동 최적화</translation>
    </message>
    <message>
        <source>Automatically downscale or convert images when they are added to a scene to reduce resource usage, load times and file sizes. Select a preset in the drop down or define custom rules with the configure button.&lt;br&gt;&lt;br&gt;&lt;b&gt;Off&lt;/b&gt; don&apos;t optimize.&lt;br&gt;&lt;br&gt;&lt;b&gt;Large image warning&lt;/b&gt; shows a warning when an image larger than 20mb is loaded, and asks if it should be converted to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Optimize large images&lt;/b&gt; automatically converts images larger than 20mb to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Always optimize&lt;/b&gt; automatically converts all images to JPG/PNG.&lt;br&gt;&lt;br&gt;&lt;b&gt;Custom&lt;/b&gt; uses the rules configured with the configure button.&lt;br&gt;&lt;br&gt;Note that this setting only applies to images added to a scene. Images already in a scene are not affected by this setting, they can be managed with the manage images dialog instead.</source>
        <translation>장면에 추가되는 이미지를 자동으로 축소하거나 변환하여 자원 사용량, 불러오는 시간, 파일 크기를 줄입니다. 드롭다운에서 프리셋을 선택하거나 설정 버튼으로 사용자 지정 규칙을 정하세요.&lt;br&gt;&lt;br&gt;&lt;b&gt;끄기&lt;/b&gt;: 최적화하지 않습니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;큰 이미지 경고&lt;/b&gt;: 20MB보다 큰 이미지를 불러오면 경고를 표시하고 JPG/PNG로 변환할지 묻습니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;큰 이미지 최적화&lt;/b&gt;: 20MB보다 큰 이미지를 자동으로 JPG/PNG로 변환합니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;항상 최적화&lt;/b&gt;: 모든 이미지를 자동으로 JPG/PNG로 변환합니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;사용자 지정&lt;/b&gt;: 설정 버튼으로 정한 규칙을 사용합니다.&lt;br&gt;&lt;br&gt;이 설정은 장면에 추가되는 이미지에만 적용됩니다. 이미 장면에 있는 이미지는 영향을 받지 않으며, 이미지 관리 대화 상자에서 관리할 수 있습니다.</translation>
    </message>
    <message>
        <source>Time interval</source>
        <translation>시간 간격</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow.</source>
        <translation>슬라이드쇼에서 각 이미지를 보여 주는 시간을 조정합니다.</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>초</translation>
    </message>
    <message>
        <source>Step order</source>
        <translation>표시 순서</translation>
    </message>
    <message>
        <source>Set in which order images should be shown in the slideshow.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ordered&lt;/b&gt; shows images in the order in the hierarchy view.&lt;br&gt;&lt;br&gt;&lt;b&gt;Shuffle&lt;/b&gt; will randomize the order, but make sure every image is shown once before looping.&lt;br&gt;&lt;br&gt;&lt;b&gt;Random&lt;/b&gt; shows images in a completely random order.</source>
        <translation>슬라이드쇼에서 이미지를 보여 줄 순서를 설정합니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;순서대로&lt;/b&gt;: 계층 보기의 순서로 이미지를 보여 줍니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;섞기&lt;/b&gt;: 순서를 섞되, 반복하기 전에 모든 이미지를 한 번씩 보여 줍니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;무작위&lt;/b&gt;: 완전히 무작위 순서로 이미지를 보여 줍니다.</translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation>순서대로</translation>
    </message>
    <message>
        <source>Shuffle</source>
        <translation>섞기</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>무작위</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>페이드</translation>
    </message>
    <message>
        <source>Set which part of the slideshow controls UI should fade out when inactive. Set to &lt;b&gt;Controls&lt;/b&gt; to keep the timer ring visible.</source>
        <translation>사용하지 않을 때 슬라이드쇼 컨트롤 UI의 어느 부분을 흐리게 숨길지 설정합니다. 타이머 링을 계속 보이게 하려면 &lt;b&gt;컨트롤&lt;/b&gt;로 설정하세요.</translation>
    </message>
    <message>
        <source>Controls</source>
        <translation>컨트롤</translation>
    </message>
    <message>
        <source>All</source>
        <translation>모두</translation>
    </message>
    <message>
        <source>None</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>Select all text on note edit</source>
        <translation>노트 편집 시 모든 텍스트 선택</translation>
    </message>
    <message>
        <source>Set whether double clicking on a note selects all text or only enters edit mode.</source>
        <translation>노트를 두 번 클릭할 때 모든 텍스트를 선택할지, 편집 모드로만 들어갈지 설정합니다.</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>원래 형식</translation>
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
        <translation>시작할 때 최근 파일 표시</translation>
    </message>
    <message>
        <source>Toggle whether to show recently opened files and their thumbnails when no scene is open.</source>
        <translation>장면이 열려 있지 않을 때 최근에 연 파일과 썸네일을 표시할지 정합니다.</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation>성능</translation>
    </message>
    <message>
        <source>Saving and loading</source>
        <translation>저장 및 불러오기</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>창</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>이미지</translation>
    </message>
    <message>
        <source>Keyboard shortcuts</source>
        <translation>키보드 단축키</translation>
    </message>
    <message>
        <source>System</source>
        <translation>시스템</translation>
    </message>
    <message>
        <source>Temporary directory changes will only take effect after restarting Brimlow.</source>
        <translation>임시 디렉터리 변경은 Brimlow를 다시 시작한 뒤에 적용됩니다.</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>환경 설정</translation>
    </message>
    <message>
        <source>Restores all settings available in the settings dialog to default.</source>
        <translation>설정 대화 상자의 모든 설정을 기본값으로 되돌립니다.</translation>
    </message>
    <message>
        <source>Warning dialogs</source>
        <translation>경고 대화 상자</translation>
    </message>
    <message>
        <source>This will reset all &apos;don&apos;t show again&apos; and &apos;remember my choice&apos; checkboxes in warning dialogs.</source>
        <translation>경고 대화 상자의 &apos;다시 표시하지 않기&apos;와 &apos;내 선택 기억하기&apos; 확인란을 모두 초기화합니다.</translation>
    </message>
    <message>
        <source>Restores the default color theme and window appearance settings.</source>
        <translation>기본 색상 테마와 창 모양 설정으로 되돌립니다.</translation>
    </message>
    <message>
        <source>Restores the default keyboard shortcuts.</source>
        <translation>기본 키보드 단축키로 되돌립니다.</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>File association (.brw)</source>
        <translation>파일 연결(.brw)</translation>
    </message>
    <message>
        <source>Logging</source>
        <translation>로그</translation>
    </message>
    <message>
        <source>Drag and drop items into groups</source>
        <translation>끌어다 놓아 항목을 그룹에 넣기</translation>
    </message>
    <message>
        <source>Enable or disable drag and drop to insert items into groups. When disabled, add items to groups via the Hierarchy view.</source>
        <translation>끌어다 놓기로 항목을 그룹에 넣는 기능을 켜거나 끕니다. 끄면 계층 보기에서 항목을 그룹에 추가하세요.</translation>
    </message>
    <message>
        <source>Clipboard copy image max size</source>
        <translation>클립보드 복사 이미지 최대 크기</translation>
    </message>
    <message>
        <source>Limit clipboard copy image size to the set pixel limit to speed up copying and use less system resources.</source>
        <translation>클립보드에 복사하는 이미지 크기를 설정한 픽셀 한도로 제한하여 복사 속도를 높이고 시스템 자원을 덜 씁니다.</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>Downscale</source>
        <translation>축소</translation>
    </message>
    <message>
        <source>Disable downscaling</source>
        <translation>축소 해제</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>형식</translation>
    </message>
    <message>
        <source>Select which image format to convert the image to. Optimal will pick between JPG or PNG depending on the presence of an alpha channel.</source>
        <translation>이미지를 변환할 형식을 선택합니다. 최적은 알파 채널 유무에 따라 JPG나 PNG를 고릅니다.</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>최적</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>링크</translation>
    </message>
    <message>
        <source>Embed</source>
        <translation>포함</translation>
    </message>
    <message>
        <source>Save location</source>
        <translation>저장 위치</translation>
    </message>
    <message>
        <source>Naming</source>
        <translation>이름 지정</translation>
    </message>
    <message>
        <source>Specify a template to use for naming the exported images or create your own by using the following substitutions:&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - Original name&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - Sequence number&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - Sequence number with leading zeroes&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - Scene name&lt;br&gt;&lt;br&gt;An empty template will result in the original name.</source>
        <translation>내보낼 이미지의 이름에 쓸 템플릿을 지정하거나 다음 치환 문자로 직접 만드세요:&lt;br&gt;&lt;br&gt;&lt;b&gt;%0&lt;/b&gt; - 원래 이름&lt;br&gt;&lt;b&gt;%1&lt;/b&gt; - 일련번호&lt;br&gt;&lt;b&gt;%2&lt;/b&gt; - 앞을 0으로 채운 일련번호&lt;br&gt;&lt;b&gt;%3&lt;/b&gt; - 장면 이름&lt;br&gt;&lt;br&gt;템플릿이 비어 있으면 원래 이름을 사용합니다.</translation>
    </message>
    <message>
        <source>Set whether to include the canvas background or only render transparency where the exported images have transparency.</source>
        <translation>캔버스 배경을 포함할지, 내보내는 이미지에 투명한 부분이 있으면 투명하게만 렌더링할지 설정합니다.</translation>
    </message>
    <message>
        <source>Borders</source>
        <translation>테두리</translation>
    </message>
    <message>
        <source>Set whether to include image borders or not.</source>
        <translation>이미지 테두리를 포함할지 설정합니다.</translation>
    </message>
    <message>
        <source>Children</source>
        <translation>하위 항목</translation>
    </message>
    <message>
        <source>Set whether to include unselected child items like drawings and notes when exporting the images.</source>
        <translation>이미지를 내보낼 때 선택하지 않은 그림이나 노트 같은 하위 항목을 포함할지 설정합니다.</translation>
    </message>
    <message>
        <source>Select which format to be used for the export. The original format option can only be used if the Export cropping option is disabled.</source>
        <translation>내보내기에 사용할 형식을 선택합니다. 원본 형식 옵션은 자르기 내보내기 옵션이 꺼져 있을 때만 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>Export cropping</source>
        <translation>자르기 내보내기</translation>
    </message>
    <message>
        <source>Export only the currently cropped area.</source>
        <translation>현재 잘린 영역만 내보냅니다.</translation>
    </message>
    <message>
        <source>Number of recent opened files</source>
        <translation>최근 파일 수</translation>
    </message>
    <message>
        <source>Set the number of recently opened files under Open &gt; Open recent... in the right click menu.</source>
        <translation>오른쪽 클릭 메뉴의 열기 &gt; 최근 파일 열기...에 표시할 최근에 연 파일 수를 설정합니다.</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>간격</translation>
    </message>
    <message>
        <source>Set the interval for how often periodic saves occur, in minutes.</source>
        <translation>주기적 저장 간격을 분 단위로 설정합니다.</translation>
    </message>
    <message>
        <source>Enable periodic saving</source>
        <translation>주기적 저장 켜기</translation>
    </message>
    <message>
        <source>Enable to periodically save your current scene at set intervals, set in minutes.&lt;br&gt;&lt;br&gt;Use it to make sure the open .brw file is updated without manually saving. If the current scene is not saved yet, this does nothing. Any unsaved changes are always stored to a temporary file, so this setting is not needed to make sure no changes are lost.</source>
        <translation>켜면 현재 장면을 설정한 간격(분 단위)으로 주기적으로 저장합니다.&lt;br&gt;&lt;br&gt;직접 저장하지 않아도 열린 .brw 파일이 갱신되도록 할 때 사용합니다. 현재 장면이 아직 저장되지 않았다면 아무 일도 하지 않습니다. 저장하지 않은 변경 사항은 항상 임시 파일에 보관되므로, 변경 사항을 잃지 않기 위해 이 설정이 필요하지는 않습니다.</translation>
    </message>
    <message>
        <source>Generate scene thumbnails</source>
        <translation>장면 썸네일 만들기</translation>
    </message>
    <message>
        <source>Set whether to generate thumbnails when saving scenes. Disable this setting to speed up saving when using the No cache peformance mode.</source>
        <translation>장면을 저장할 때 썸네일을 만들지 설정합니다. 캐시 없음 성능 모드에서 저장 속도를 높이려면 이 설정을 끄세요.</translation>
    </message>
    <message>
        <source>Ask every time</source>
        <translation>매번 묻기</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>버리기</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>Unsaved scene behavior</source>
        <translation>저장하지 않은 장면 동작</translation>
    </message>
    <message>
        <source>Set what to do when a scene with unsaved changes is closed.&lt;br&gt;&lt;br&gt;&lt;b&gt;Ask every time&lt;/b&gt; shows a dialog asking what to do.&lt;br&gt;&lt;br&gt;&lt;b&gt;Discard&lt;/b&gt; automatically discards any unsaved changes without asking.&lt;br&gt;&lt;br&gt;&lt;b&gt;Save&lt;/b&gt; automatically saves the scene if there are changes. If the scene is not yet saved, the unsaved warning dialog will be shown.&lt;br&gt;&lt;br&gt;If &quot;Remember my choice&quot; is checked in the unsaved warning dialog, this setting is changed.</source>
        <translation>저장하지 않은 변경 사항이 있는 장면을 닫을 때 할 일을 설정합니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;매번 묻기&lt;/b&gt;는 어떻게 할지 묻는 대화 상자를 표시합니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;버리기&lt;/b&gt;는 묻지 않고 저장하지 않은 변경 사항을 자동으로 버립니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;저장&lt;/b&gt;은 변경 사항이 있으면 장면을 자동으로 저장합니다. 장면이 아직 저장되지 않았다면 저장 안 됨 경고 대화 상자가 표시됩니다.&lt;br&gt;&lt;br&gt;저장 안 됨 경고 대화 상자에서 &quot;내 선택 기억하기&quot;를 선택하면 이 설정이 바뀝니다.</translation>
    </message>
    <message>
        <source>kb</source>
        <translation>KB</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>Large image warning</source>
        <translation>큰 이미지 경고</translation>
    </message>
    <message>
        <source>Optimize large images</source>
        <translation>큰 이미지 최적화</translation>
    </message>
    <message>
        <source>Optimize all images</source>
        <translation>모든 이미지 최적화</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>Lines</source>
        <translation>선</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>점</translation>
    </message>
    <message>
        <source>Grid style</source>
        <translation>그리드 스타일</translation>
    </message>
    <message>
        <source>Changes the appearance of the grid. Choose between line grid and dot grid.</source>
        <translation>그리드 모양을 바꿉니다. 선 그리드와 점 그리드 중에서 고릅니다.</translation>
    </message>
    <message>
        <source>Snap to grid</source>
        <translation>그리드에 맞추기</translation>
    </message>
    <message>
        <source>Manage current scene</source>
        <translation>현재 장면 관리</translation>
    </message>
    <message>
        <source>Manage the optimization and storage location settings for the existing images in the currently opened scene.</source>
        <translation>현재 열린 장면에 있는 이미지의 최적화와 저장 위치 설정을 관리합니다.</translation>
    </message>
    <message>
        <source>Embed local images in save file</source>
        <translation>로컬 이미지를 저장 파일에 포함</translation>
    </message>
    <message>
        <source>Embedding images makes the Brimlow file portable, but the file size bigger since a copy of the image will be stored inside the save file.&lt;br&gt;&lt;br&gt;Linking images makes the Brimlow file lightweight but less portable. To move or share the file, the images will need to be moved along with it. If the save file can&apos;t find images in their original paths, it will also look for them in its own current folder and subfolders.</source>
        <translation>이미지를 포함하면 Brimlow 파일을 옮기기 쉬워지지만, 이미지 사본이 저장 파일 안에 보관되므로 파일 크기가 커집니다.&lt;br&gt;&lt;br&gt;이미지를 링크하면 Brimlow 파일이 가벼워지지만 옮기기는 어려워집니다. 파일을 옮기거나 공유하려면 이미지도 함께 옮겨야 합니다. 저장 파일이 원래 경로에서 이미지를 찾지 못하면 저장 파일이 있는 폴더와 하위 폴더에서도 찾습니다.</translation>
    </message>
    <message>
        <source>Default window mode</source>
        <translation>기본 창 모드</translation>
    </message>
    <message>
        <source>Set to enable a window mode directly when you start Brimlow. Choose between Overlay, Mouse transparency, both, or last used. Select Normal to open Brimlow without a mode enabled.</source>
        <translation>Brimlow를 시작할 때 바로 켤 창 모드를 설정합니다. 오버레이, 마우스 통과, 둘 다, 마지막으로 쓴 모드 중에서 고릅니다. 모드 없이 Brimlow를 열려면 일반을 선택하세요.</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>Mouse transparent</source>
        <translation>마우스 통과</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>오버레이</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>둘 다</translation>
    </message>
    <message>
        <source>Last mode</source>
        <translation>마지막 모드</translation>
    </message>
    <message>
        <source>Check on startup</source>
        <translation>시작할 때 확인</translation>
    </message>
    <message>
        <source>Enable to check for Brimlow updates at start up. An internet connection is required.</source>
        <translation>켜면 시작할 때 Brimlow 업데이트를 확인합니다. 인터넷 연결이 필요합니다.</translation>
    </message>
    <message>
        <source>Include beta versions</source>
        <translation>베타 버전 포함</translation>
    </message>
    <message>
        <source>When checking for a new version, also check for new beta versions.</source>
        <translation>새 버전을 확인할 때 새 베타 버전도 확인합니다.</translation>
    </message>
    <message>
        <source>Lock window while maximized</source>
        <translation>최대화 중 창 잠금</translation>
    </message>
    <message>
        <source>Enable to force the Brimlow window to stay maximized when attempting to move it. Move will function like Pan (While Maximized).</source>
        <translation>켜면 Brimlow 창을 옮기려 해도 최대화된 상태를 유지합니다. 이동은 화면 이동(최대화 중)처럼 작동합니다.</translation>
    </message>
    <message>
        <source>Show maximized on top of taskbar</source>
        <translation>최대화할 때 작업 표시줄 위에 표시</translation>
    </message>
    <message>
        <source>Set whether the maximized window should cover the taskbar or not.</source>
        <translation>최대화한 창이 작업 표시줄을 덮을지 설정합니다.</translation>
    </message>
    <message>
        <source>Double click title bar to maximize</source>
        <translation>제목 표시줄을 더블 클릭하여 최대화</translation>
    </message>
    <message>
        <source>Set whether the window should maximize when double clicking the title bar or not.</source>
        <translation>제목 표시줄을 더블 클릭할 때 창을 최대화할지 설정합니다.</translation>
    </message>
    <message>
        <source>Take window focus after image drop</source>
        <translation>이미지를 놓은 뒤 창에 초점</translation>
    </message>
    <message>
        <source>Set whether Brimlow should be the active window after dropping an image into it.</source>
        <translation>이미지를 놓은 뒤 Brimlow를 활성 창으로 할지 설정합니다.</translation>
    </message>
    <message>
        <source>Select and pack new images</source>
        <translation>새 이미지 선택 후 모아 배치</translation>
    </message>
    <message>
        <source>Enable to auto-arrange images as soon as they are added.</source>
        <translation>켜면 이미지가 추가되는 즉시 자동으로 배치합니다.</translation>
    </message>
    <message>
        <source>Pack new by</source>
        <translation>새 이미지 배치 순서</translation>
    </message>
    <message>
        <source>Set the order of arrangement for newly added images. Set to pack by optimal arrangement, name or addition.</source>
        <translation>새로 추가한 이미지를 배치할 순서를 설정합니다. 최적 배치, 이름순, 추가순 중에서 고릅니다.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Addition</source>
        <translation>추가순</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>경로</translation>
    </message>
    <message>
        <source>Scale scene on window resize</source>
        <translation>창 크기를 바꿀 때 장면 크기 조정</translation>
    </message>
    <message>
        <source>Enable to allow the canvas zoom to keep up accordingly when resizing the Brimlow window, instead of staying static and cropping the view area.</source>
        <translation>켜면 Brimlow 창 크기를 바꿀 때 보기 영역을 고정한 채 자르는 대신 캔버스 확대/축소가 그에 맞춰 바뀝니다.</translation>
    </message>
    <message>
        <source>Auto open last scene on start up</source>
        <translation>시작할 때 마지막 장면 자동으로 열기</translation>
    </message>
    <message>
        <source>Enable to always open the most recently closed scene every time you start Brimlow. When enabled, hold %0 while starting Brimlow to temporarily disable this setting.</source>
        <translation>켜면 Brimlow를 시작할 때마다 가장 최근에 닫은 장면을 엽니다. 켜져 있을 때 %0 키를 누른 채 Brimlow를 시작하면 이 설정이 잠시 꺼집니다.</translation>
    </message>
    <message>
        <source>Open files in</source>
        <translation>파일을 열 위치</translation>
    </message>
    <message>
        <source>Set whether double clicking a file opens it in a new or existing Brimlow window. Also known as single application mode.&lt;br&gt;&lt;br&gt;&lt;b&gt;New window&lt;/b&gt; opens files in a new Brimlow instance.&lt;br&gt;&lt;br&gt;&lt;b&gt;Current window&lt;/b&gt; opens files in the current window, replacing what is already in the scene.&lt;br&gt;&lt;br&gt;&lt;b&gt;Window with scene open&lt;/b&gt; makes sure there is only one window for the same scene at a time. If the same scene is opened again, the window with that scene already open will be raised instead.</source>
        <translation>파일을 더블 클릭할 때 새 Brimlow 창에서 열지 기존 창에서 열지 설정합니다. 단일 애플리케이션 모드라고도 합니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;새 창&lt;/b&gt;은 새 Brimlow 인스턴스에서 파일을 엽니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;현재 창&lt;/b&gt;은 현재 창에서 파일을 열고, 장면에 있던 내용을 바꿉니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;장면이 열린 창&lt;/b&gt;은 같은 장면의 창이 한 번에 하나만 있도록 합니다. 같은 장면을 다시 열면 그 장면이 이미 열린 창이 대신 앞으로 나옵니다.</translation>
    </message>
    <message>
        <source>New window</source>
        <translation>새 창</translation>
    </message>
    <message>
        <source>Current window</source>
        <translation>현재 창</translation>
    </message>
    <message>
        <source>Window with scene open</source>
        <translation>장면이 열린 창</translation>
    </message>
    <message>
        <source>Image borders</source>
        <translation>이미지 테두리</translation>
    </message>
    <message>
        <source>Set visibility of image borders to only when selected, all always, or off.</source>
        <translation>이미지 테두리 표시를 선택할 때만, 항상 모두, 끄기 중에서 설정합니다.</translation>
    </message>
    <message>
        <source>Selected only</source>
        <translation>선택할 때만</translation>
    </message>
    <message>
        <source>Scroll wheel functionality</source>
        <translation>스크롤 휠 기능</translation>
    </message>
    <message>
        <source>Set scroll wheel interaction behavior: Pan canvas, zoom canvas or nothing.</source>
        <translation>스크롤 휠 동작을 설정합니다: 캔버스 이동, 캔버스 확대/축소, 아무것도 안 함.</translation>
    </message>
    <message>
        <source>Zoom canvas</source>
        <translation>캔버스 확대/축소</translation>
    </message>
    <message>
        <source>Pan canvas</source>
        <translation>캔버스 이동</translation>
    </message>
    <message>
        <source>Invert scroll wheel</source>
        <translation>스크롤 휠 반전</translation>
    </message>
    <message>
        <source>Invert the scroll wheel direction.</source>
        <translation>스크롤 휠 방향을 반대로 합니다.</translation>
    </message>
    <message>
        <source>Trackpad gestures</source>
        <translation>트랙패드 제스처</translation>
    </message>
    <message>
        <source>Enables support for two finger pan and pinch to zoom.&lt;br&gt;&lt;br&gt;While disabled, trackpad gestures will behave the same as a mouse scroll wheel.&lt;br&gt;&lt;br&gt;While enabled, hold &lt;b&gt;%0&lt;/b&gt; during two finger pan to simulate a mouse scroll wheel.</source>
        <translation>두 손가락 화면 이동과 손가락을 오므리고 벌려 확대/축소하는 동작을 지원합니다.&lt;br&gt;&lt;br&gt;꺼져 있으면 트랙패드 제스처가 마우스 스크롤 휠과 똑같이 작동합니다.&lt;br&gt;&lt;br&gt;켜져 있으면 두 손가락으로 화면을 이동하는 동안 &lt;b&gt;%0&lt;/b&gt; 키를 누르고 있을 때 마우스 스크롤 휠처럼 작동합니다.</translation>
    </message>
    <message>
        <source>Double click image to focus</source>
        <translation>이미지를 더블 클릭하여 초점</translation>
    </message>
    <message>
        <source>Set whether double clicking on an image will focus it.</source>
        <translation>이미지를 더블 클릭할 때 초점을 맞출지 설정합니다.</translation>
    </message>
    <message>
        <source>Enable transform gizmo</source>
        <translation>변형 기즈모 켜기</translation>
    </message>
    <message>
        <source>Enable to show a transform gizmo around the selected images that can be interacted with to rotate and scale images.</source>
        <translation>켜면 선택한 이미지 둘레에 변형 기즈모를 표시하여 이미지를 회전하거나 크기를 조정할 수 있습니다.</translation>
    </message>
    <message>
        <source>Visibility</source>
        <translation>표시</translation>
    </message>
    <message>
        <source>Set visibility of the transform gizmo handles. Choose to show all, only borders, only handles or invisible. The handles stay interactable even when invisible.</source>
        <translation>변형 기즈모 핸들의 표시를 설정합니다. 모두 표시, 상자만, 핸들만, 보이지 않음 중에서 고릅니다. 보이지 않을 때도 핸들을 조작할 수 있습니다.</translation>
    </message>
    <message>
        <source>Only box</source>
        <translation>상자만</translation>
    </message>
    <message>
        <source>Only handles</source>
        <translation>핸들만</translation>
    </message>
    <message>
        <source>Invisible</source>
        <translation>보이지 않음</translation>
    </message>
    <message>
        <source>Handle size</source>
        <translation>핸들 크기</translation>
    </message>
    <message>
        <source>Set diameter of transform gizmo handle.</source>
        <translation>변형 기즈모 핸들의 지름을 설정합니다.</translation>
    </message>
    <message>
        <source>Fade out when application is inactive</source>
        <translation>비활성일 때 흐리게 감추기</translation>
    </message>
    <message>
        <source>Set if the transform gizmo should fade out when Brimlow is not the active window.</source>
        <translation>Brimlow가 활성 창이 아닐 때 변형 기즈모를 흐리게 감출지 설정합니다.</translation>
    </message>
    <message>
        <source>Rotation mode</source>
        <translation>회전 모드</translation>
    </message>
    <message>
        <source>Corners</source>
        <translation>모서리</translation>
    </message>
    <message>
        <source>Lollipop</source>
        <translation>막대 핸들</translation>
    </message>
    <message>
        <source>Lollipop handle size</source>
        <translation>막대 핸들 크기</translation>
    </message>
    <message>
        <source>Lollipop length</source>
        <translation>막대 핸들 길이</translation>
    </message>
    <message>
        <source>Pinch deadzone size</source>
        <translation>핀치 데드존 크기</translation>
    </message>
    <message>
        <source>Pinch deadzone reset delay (ms)</source>
        <translation>핀치 데드존 초기화 지연(ms)</translation>
    </message>
    <message>
        <source>Bring selected images to front</source>
        <translation>선택한 이미지를 맨 앞으로 가져오기</translation>
    </message>
    <message>
        <source>Set whether selecting an image should re-arrange the layer order of the images.</source>
        <translation>이미지를 선택할 때 이미지의 레이어 순서를 바꿀지 설정합니다.</translation>
    </message>
    <message>
        <source>Undo history size</source>
        <translation>실행 취소 기록 크기</translation>
    </message>
    <message>
        <source>Set how many undo states are available. Larger history sizes take up more RAM.</source>
        <translation>실행 취소할 수 있는 상태의 수를 설정합니다. 기록이 클수록 RAM을 더 많이 사용합니다.</translation>
    </message>
    <message>
        <source>Alignment padding</source>
        <translation>정렬 간격</translation>
    </message>
    <message>
        <source>Set the spacing between aligned items when organizing images, in pixels.</source>
        <translation>이미지를 정리할 때 정렬된 항목 사이의 간격을 픽셀 단위로 설정합니다.</translation>
    </message>
    <message>
        <source>Move window threshold</source>
        <translation>창 이동 임계값</translation>
    </message>
    <message>
        <source>Adjust distance threshold between moving the Brimlow window and opening the right click menu, in pixels.</source>
        <translation>Brimlow 창 이동과 오른쪽 클릭 메뉴 열기를 가르는 거리 임계값을 픽셀 단위로 조정합니다.</translation>
    </message>
    <message>
        <source>Resize border width</source>
        <translation>크기 조정 테두리 너비</translation>
    </message>
    <message>
        <source>Adjust size of the interactable edge/corner area for resizing the Brimlow window, in pixels.</source>
        <translation>Brimlow 창 크기를 조정할 때 조작할 수 있는 가장자리/모서리 영역의 크기를 픽셀 단위로 조정합니다.</translation>
    </message>
    <message>
        <source>Show window state change popup</source>
        <translation>창 상태 변경 팝업 표시</translation>
    </message>
    <message>
        <source>Enable or disable the notification popping up when maximizing, setting window mode etc.</source>
        <translation>최대화, 창 모드 설정 등을 할 때 나타나는 알림을 켜거나 끕니다.</translation>
    </message>
    <message>
        <source>Scene status icon</source>
        <translation>장면 상태 아이콘</translation>
    </message>
    <message>
        <source>Set the position and visibility of the scene status icon. This icon shows the scene locked state and if any background loading is ongoing.</source>
        <translation>장면 상태 아이콘의 위치와 표시를 설정합니다. 이 아이콘은 장면 잠금 상태와 백그라운드에서 불러오는 중인지를 보여 줍니다.</translation>
    </message>
    <message>
        <source>Top left</source>
        <translation>왼쪽 위</translation>
    </message>
    <message>
        <source>Top right</source>
        <translation>오른쪽 위</translation>
    </message>
    <message>
        <source>Bottom left</source>
        <translation>왼쪽 아래</translation>
    </message>
    <message>
        <source>Bottom right</source>
        <translation>오른쪽 아래</translation>
    </message>
    <message>
        <source>Don&apos;t show</source>
        <translation>표시 안 함</translation>
    </message>
    <message>
        <source>Performance mode</source>
        <translation>성능 모드</translation>
    </message>
    <message>
        <source>&lt;b&gt;No cache&lt;/b&gt; uses minimum memory, but high CPU usage and is slower at displaying images as you move around the canvas.&lt;br&gt;&lt;br&gt;&lt;b&gt;Cache on disk&lt;/b&gt; uses minimum memory, but high disk and CPU usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory&lt;/b&gt; runs faster, prioritizing quality, but high memory usage.&lt;br&gt;&lt;br&gt;&lt;b&gt;In memory, low zoom quality&lt;/b&gt; is the fastest setting, with a medium memory usage at the cost of lower image quality.</source>
        <translation>&lt;b&gt;캐시 없음&lt;/b&gt;은 메모리를 가장 적게 쓰지만 CPU 사용량이 높고, 캔버스를 돌아다닐 때 이미지가 느리게 표시됩니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;디스크에 캐시&lt;/b&gt;는 메모리를 가장 적게 쓰지만 디스크와 CPU 사용량이 높습니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;메모리에&lt;/b&gt;는 품질을 우선하여 더 빠르게 실행되지만 메모리 사용량이 높습니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;메모리에, 저화질&lt;/b&gt;은 가장 빠른 설정으로, 메모리 사용량은 중간이지만 확대/축소할 때 이미지 품질이 낮아집니다.</translation>
    </message>
    <message>
        <source>No cache</source>
        <translation>캐시 없음</translation>
    </message>
    <message>
        <source>Cache on disk</source>
        <translation>디스크에 캐시</translation>
    </message>
    <message>
        <source>In memory</source>
        <translation>메모리에</translation>
    </message>
    <message>
        <source>In memory, low zoom quality</source>
        <translation>메모리에, 저화질</translation>
    </message>
    <message>
        <source>Compress streamed images on disk</source>
        <translation>디스크의 스트리밍 이미지 압축</translation>
    </message>
    <message>
        <source>CPU core allocation</source>
        <translation>CPU 코어 할당</translation>
    </message>
    <message>
        <source>Sets CPU core usage for loading. Lower to prevent Brimlow from impacting other resource-sensitive applications.</source>
        <translation>불러오기에 쓸 CPU 코어 수를 설정합니다. Brimlow가 자원에 민감한 다른 애플리케이션에 영향을 주지 않게 하려면 값을 낮추세요.</translation>
    </message>
    <message>
        <source>Auto parent pasted notes</source>
        <translation>붙여넣은 노트의 부모 자동 설정</translation>
    </message>
    <message>
        <source>Automatically set the parent of pasted notes to the currently selected image or group.</source>
        <translation>붙여넣은 노트의 부모를 현재 선택한 이미지나 그룹으로 자동 설정합니다.</translation>
    </message>
    <message>
        <source>Main window border</source>
        <translation>기본 창 테두리</translation>
    </message>
    <message>
        <source>Turn the 1 pixel border of the Brimlow window on or off.</source>
        <translation>Brimlow 창의 1픽셀 테두리를 켜거나 끕니다.</translation>
    </message>
    <message>
        <source>Disable mouse transparency on activate</source>
        <translation>활성화할 때 마우스 통과 끄기</translation>
    </message>
    <message>
        <source>Automatically disable mouse transparency when the Brimlow window is activated.</source>
        <translation>Brimlow 창이 활성화되면 마우스 통과를 자동으로 끕니다.</translation>
    </message>
    <message>
        <source>Slideshow time interval</source>
        <translation>슬라이드쇼 시간 간격</translation>
    </message>
    <message>
        <source>Adjust how long every image is shown in a slideshow, in seconds.</source>
        <translation>슬라이드쇼에서 각 이미지를 보여 주는 시간을 초 단위로 조정합니다.</translation>
    </message>
    <message>
        <source>Slideshow step order</source>
        <translation>슬라이드쇼 표시 순서</translation>
    </message>
    <message>
        <source>Slideshow UI fade mode</source>
        <translation>슬라이드쇼 UI 흐리기 모드</translation>
    </message>
    <message>
        <source>Set whether the whole slideshow UI fades out or leaves the timer visible.</source>
        <translation>슬라이드쇼 UI 전체를 흐리게 감출지, 타이머는 보이게 둘지 설정합니다.</translation>
    </message>
    <message>
        <source>Temporary directory location</source>
        <translation>임시 디렉터리 위치</translation>
    </message>
    <message>
        <source>Change where Brimlow saves temporary files. Empty here means it will use the system default temporary directory.&lt;br&gt;&lt;br&gt; If you&apos;re experiencing slow saves or don&apos;t have enough disk space on the system disk it might help to move this to a secondary drive where you keep your Brimlow scenes.</source>
        <translation>Brimlow가 임시 파일을 저장하는 위치를 바꿉니다. 비워 두면 시스템 기본 임시 디렉터리를 사용합니다.&lt;br&gt;&lt;br&gt; 저장이 느리거나 시스템 디스크 공간이 부족하다면 Brimlow 장면을 보관하는 보조 드라이브로 옮기면 도움이 될 수 있습니다.</translation>
    </message>
    <message>
        <source>Allow sending anonymous analytics</source>
        <translation>익명 분석 데이터 전송 허용</translation>
    </message>
    <message>
        <source>No personal data or images will be sent, only statistics. This data will be used to make Brimlow better. For a complete overview of what data is collected, please see the privacy policy.</source>
        <translation>개인 데이터나 이미지는 보내지 않고 통계만 보냅니다. 이 데이터는 Brimlow를 개선하는 데 쓰입니다. 수집하는 데이터 전체는 개인정보 처리방침을 확인하세요.</translation>
    </message>
    <message>
        <source>Use screen color profile</source>
        <translation>화면 색상 프로필 사용</translation>
    </message>
    <message>
        <source>Render images using the screen&apos;s color profile for more accurate color representation. Brimlow will try to use the profile of the screen it is on. When this is not enabled images are rendered with a standard sRGB color profile. Enabling this option might impact loading performance.</source>
        <translation>화면의 색상 프로필로 이미지를 렌더링하여 색을 더 정확하게 표현합니다. Brimlow는 창이 있는 화면의 프로필을 사용하려고 합니다. 켜지 않으면 이미지는 표준 sRGB 색상 프로필로 렌더링됩니다. 이 옵션을 켜면 불러오기 성능에 영향을 줄 수 있습니다.</translation>
    </message>
    <message>
        <source>Default image sampling</source>
        <translation>기본 이미지 샘플링</translation>
    </message>
    <message>
        <source>Set the default image sampling for newly added images.&lt;br&gt;&lt;br&gt;&lt;b&gt;Bilinear&lt;/b&gt; blends pixels for a smoother look but will look blurry when zoomed in.&lt;br&gt;&lt;br&gt;&lt;b&gt;Nearest neighbor&lt;/b&gt; renders pixels as they are which can be useful for pixel art.&lt;br&gt;&lt;br&gt;This can be changed per image with the &apos;Toggle bilinear sampling&apos; action.</source>
        <translation>새로 추가한 이미지의 기본 샘플링을 설정합니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;이중 선형&lt;/b&gt;은 픽셀을 섞어 부드럽게 보이지만 확대하면 흐릿해 보입니다.&lt;br&gt;&lt;br&gt;&lt;b&gt;최근접 이웃&lt;/b&gt;은 픽셀을 그대로 렌더링하므로 픽셀 아트에 유용합니다.&lt;br&gt;&lt;br&gt;이미지마다 &apos;이중 선형 보간 켜기/끄기&apos; 동작으로 바꿀 수 있습니다.</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>이중 선형</translation>
    </message>
    <message>
        <source>Nearest neighbor</source>
        <translation>최근접 이웃</translation>
    </message>
    <message>
        <source>Show as tray icon</source>
        <translation>트레이 아이콘으로 표시</translation>
    </message>
    <message>
        <source>Enable to keep Brimlow as an icon in the system tray instead of a taskbar button.</source>
        <translation>켜면 Brimlow를 작업 표시줄 버튼 대신 시스템 트레이의 아이콘으로 둡니다.</translation>
    </message>
    <message>
        <source>Always show</source>
        <translation>항상 표시</translation>
    </message>
    <message>
        <source>Show on mouse over</source>
        <translation>호버 시 표시</translation>
    </message>
    <message>
        <source>Show on mouse move</source>
        <translation>커서 이동 시 표시</translation>
    </message>
    <message>
        <source>Never show</source>
        <translation>표시 안 함</translation>
    </message>
    <message>
        <source>Title bar visibility</source>
        <translation>제목 표시줄 표시</translation>
    </message>
    <message>
        <source>Set when to show the application top bar; always, only on mouse over, only when the cursor moves or never.</source>
        <translation>애플리케이션 상단 표시줄을 언제 보여 줄지 설정합니다: 항상, 마우스를 올렸을 때만, 커서가 움직일 때만, 표시 안 함.</translation>
    </message>
    <message>
        <source>min</source>
        <translation>분</translation>
    </message>
    <message>
        <source>Install or uninstall file associations for .brw files for the current user. Provides icons and double click to open functionality for .brw files in the file manager. If previously installed associations are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>현재 사용자에 대해 .brw 파일의 파일 연결을 설치하거나 제거합니다. 파일 관리자에서 .brw 파일에 아이콘이 표시되고 두 번 클릭으로 열 수 있게 됩니다. 이전에 설치한 연결이 작동하지 않거나 기본 설치를 이 버전의 Brimlow로 바꾸려면 제거한 뒤 다시 설치해 보세요.</translation>
    </message>
    <message>
        <source>File manager thumbnails (.brw)</source>
        <translation>파일 관리자 썸네일(.brw)</translation>
    </message>
    <message>
        <source>Install or uninstall thumbnail support for .brw files from Brimlow 2.0 or newer in the file manager for the current user. If previously installed thumbnails are not working, or you want to change the default installation to this version of Brimlow, you can try to uninstall and install again.</source>
        <translation>현재 사용자에 대해 파일 관리자에서 Brimlow 2.0 이상의 .brw 파일 썸네일 지원을 설치하거나 제거합니다. 이전에 설치한 썸네일이 작동하지 않거나 기본 설치를 이 버전의 Brimlow로 바꾸려면 제거한 뒤 다시 설치해 보세요.</translation>
    </message>
</context>
<context>
    <name>SettingsFooterWidget</name>
    <message>
        <source>Restore to default</source>
        <translation>기본값으로 복원</translation>
    </message>
    <message>
        <source>Restore defaults</source>
        <translation>기본값 복원</translation>
    </message>
    <message>
        <source>Import settings file.</source>
        <translation>설정 파일을 가져옵니다.</translation>
    </message>
    <message>
        <source>Export current settings.</source>
        <translation>현재 설정을 내보냅니다.</translation>
    </message>
    <message>
        <source>This action can&apos;t be undone, consider exporting a backup first.</source>
        <translation>이 작업은 되돌릴 수 없습니다. 먼저 백업을 내보내는 것이 좋습니다.</translation>
    </message>
    <message>
        <source>All</source>
        <translation>모두</translation>
    </message>
    <message>
        <source>Import settings</source>
        <translation>설정 가져오기</translation>
    </message>
    <message>
        <source>Brimlow settings (*.ini)</source>
        <translation>Brimlow 설정 (*.ini)</translation>
    </message>
    <message>
        <source>Are you sure you want to import the settings from the selected settings file? All your current settings will be lost. Consider exporting your current settings as a backup first.</source>
        <translation>선택한 설정 파일에서 설정을 가져오시겠습니까? 현재 설정은 모두 사라집니다. 먼저 현재 설정을 백업으로 내보내는 것이 좋습니다.</translation>
    </message>
    <message>
        <source>Brimlow settings - %0.ini</source>
        <translation>Brimlow settings - %0.ini</translation>
    </message>
    <message>
        <source>Export settings</source>
        <translation>설정 내보내기</translation>
    </message>
    <message>
        <source>Brimlow Settings (*.ini)</source>
        <translation>Brimlow 설정 (*.ini)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>Import settings warning</source>
        <translation>설정 가져오기 경고</translation>
    </message>
    <message>
        <source>Import and overwrite</source>
        <translation>가져와서 덮어쓰기</translation>
    </message>
</context>
<context>
    <name>Slideshow</name>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>Play / Pause</source>
        <translation>재생 / 일시 정지</translation>
    </message>
    <message>
        <source>Slideshow</source>
        <translation>슬라이드쇼</translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>Browse for local file</source>
        <translation>로컬 파일 찾아보기</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>적용</translation>
    </message>
    <message>
        <source>Remove link</source>
        <translation>링크 제거</translation>
    </message>
    <message>
        <source>Select text color</source>
        <translation>글자 색 선택</translation>
    </message>
    <message>
        <source>Select highlight color</source>
        <translation>강조 색 선택</translation>
    </message>
    <message>
        <source>Font size</source>
        <translation>글꼴 크기</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>글꼴</translation>
    </message>
    <message>
        <source>Select file to link</source>
        <translation>링크할 파일 선택</translation>
    </message>
    <message>
        <source>Font style</source>
        <translation>글꼴 스타일</translation>
    </message>
    <message>
        <source>TextEdit</source>
        <translation>텍스트 편집</translation>
    </message>
</context>
<context>
    <name>Toast</name>
    <message>
        <source>Details</source>
        <translation>자세히</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>다시 시도</translation>
    </message>
</context>
<context>
    <name>ToolWindow</name>
    <message>
        <source>Tooltip</source>
        <translation>도구 설명</translation>
    </message>
</context>
<context>
    <name>TransformCommand</name>
    <message>
        <source>Reached maximum size, please scale down your images.</source>
        <translation>최대 크기에 도달했습니다. 이미지를 축소하세요.</translation>
    </message>
    <message>
        <source>Reached minimum size, please scale up your images.</source>
        <translation>최소 크기에 도달했습니다. 이미지를 확대하세요.</translation>
    </message>
</context>
</TS>
