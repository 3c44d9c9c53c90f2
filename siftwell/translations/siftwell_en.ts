<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Siftwell</name>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>%1 – %2
全部弹幕 %3 条，当前结果 %4 条</source>
        <translation>%1 – %2
%3 comments in all, %4 in the current results</translation>
    </message>
    <message>
        <source>&amp;Add to Toolbar</source>
        <translation>&amp;Add to Toolbar</translation>
    </message>
    <message>
        <source>&amp;Buttons of the toolbar</source>
        <translation>&amp;Buttons of the toolbar</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;New...</source>
        <translation>&amp;New...</translation>
    </message>
    <message>
        <source>&amp;Reset...</source>
        <translation>&amp;Reset...</translation>
    </message>
    <message>
        <source>&amp;Toolbars</source>
        <translation>&amp;Toolbars</translation>
    </message>
    <message>
        <source>A comment file to open.</source>
        <translation>A comment file to open.</translation>
    </message>
    <message>
        <source>A filter for bullet comments</source>
        <translation>A filter for bullet comments</translation>
    </message>
    <message>
        <source>ASS Subtitles (*.ass);;All Files (*)</source>
        <translation>ASS Subtitles (*.ass);;All Files (*)</translation>
    </message>
    <message>
        <source>About Siftwell</source>
        <translation>About Siftwell</translation>
    </message>
    <message>
        <source>Add &amp;Separator</source>
        <translation>Add &amp;Separator</translation>
    </message>
    <message>
        <source>All Commands</source>
        <translation>All Commands</translation>
    </message>
    <message>
        <source>All ten user toolbars exist; delete one first.</source>
        <translation>All ten user toolbars exist; delete one first.</translation>
    </message>
    <message>
        <source>Bar heights by the logarithms of the counts, so single comments show
Logarithmic Scale</source>
        <translation>Bar heights by the logarithms of the counts, so single comments show
Logarithmic Scale</translation>
    </message>
    <message>
        <source>Bar heights by the square roots of the counts, so quiet stretches show
Square Root Scale</source>
        <translation>Bar heights by the square roots of the counts, so quiet stretches show
Square Root Scale</translation>
    </message>
    <message>
        <source>Bar heights in proportion to the counts
Linear Scale</source>
        <translation>Bar heights in proportion to the counts
Linear Scale</translation>
    </message>
    <message>
        <source>C&amp;ommands</source>
        <translation>C&amp;ommands</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Command %1</source>
        <translation>Command %1</translation>
    </message>
    <message>
        <source>Custom %1</source>
        <translation>Custom %1</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>Customize</translation>
    </message>
    <message>
        <source>De&amp;fault Image</source>
        <translation>De&amp;fault Image</translation>
    </message>
    <message>
        <source>Delete the toolbar '%1' with its buttons?</source>
        <translation>Delete the toolbar '%1' with its buttons?</translation>
    </message>
    <message>
        <source>Image %1</source>
        <translation>Image %1</translation>
    </message>
    <message>
        <source>Lists, filters, ticks, shifts and saves bullet comment files.</source>
        <translation>Lists, filters, ticks, shifts and saves bullet comment files.</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Move &amp;Up</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Move Do&amp;wn</translation>
    </message>
    <message>
        <source>New Toolbar</source>
        <translation>New Toolbar</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
    <message>
        <source>None: the current folder holds no readable UserImages.bmp.</source>
        <translation>None: the current folder holds no readable UserImages.bmp.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Opens: site, Niconico, compact</source>
        <translation>Opens: site, Niconico, compact</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.bmp);;All Files (*)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp);;All Files (*)</translation>
    </message>
    <message>
        <source>Print the comment library's trace lines.</source>
        <translation>Print the comment library's trace lines.</translation>
    </message>
    <message>
        <source>Printing is not available
Print</source>
        <translation>Printing is not available
Print</translation>
    </message>
    <message>
        <source>Put the toolbar '%1' back to its original buttons?</source>
        <translation>Put the toolbar '%1' back to its original buttons?</translation>
    </message>
    <message>
        <source>Questions and reports:</source>
        <translation>Questions and reports:</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Recent File</translation>
    </message>
    <message>
        <source>Remo&amp;ve</source>
        <translation>Remo&amp;ve</translation>
    </message>
    <message>
        <source>Rena&amp;me...</source>
        <translation>Rena&amp;me...</translation>
    </message>
    <message>
        <source>Rename Toolbar</source>
        <translation>Rename Toolbar</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>Saves: site, compact</source>
        <translation>Saves: site, compact</translation>
    </message>
    <message>
        <source>Siftwell 也可以直接导出 ASS 字幕</source>
        <translation>Siftwell also exports ASS</translation>
    </message>
    <message>
        <source>Siftwell, Version 1.0</source>
        <translation>Siftwell, Version 1.0</translation>
    </message>
    <message>
        <source>The language changes when Siftwell starts again.</source>
        <translation>The language changes when Siftwell starts again.</translation>
    </message>
    <message>
        <source>The toolbar keeps its name: a name cannot be empty.</source>
        <translation>The toolbar keeps its name: a name cannot be empty.</translation>
    </message>
    <message>
        <source>The toolbar was not created: all ten user toolbars exist already. Delete one first.</source>
        <translation>The toolbar was not created: all ten user toolbars exist already. Delete one first.</translation>
    </message>
    <message>
        <source>The toolbar was not created: it needs a name.</source>
        <translation>The toolbar was not created: it needs a name.</translation>
    </message>
    <message>
        <source>Toolbar name:</source>
        <translation>Toolbar name:</translation>
    </message>
    <message>
        <source>Untitled[*] - %1</source>
        <translation>Untitled[*] - %1</translation>
    </message>
    <message>
        <source>Use Ima&amp;ge</source>
        <translation>Use Ima&amp;ge</translation>
    </message>
    <message>
        <source>User &amp;images (UserImages.bmp)</source>
        <translation>User &amp;images (UserImages.bmp)</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>see README</source>
        <translation>see README</translation>
    </message>
    <message>
        <source>――― Separator ―――</source>
        <translation>――― Separator ―――</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don't Save</translation>
    </message>
    <message>
        <source>中字号</source>
        <translation>Medium font size</translation>
    </message>
    <message>
        <source>中字字距</source>
        <translation>Medium letter spacing</translation>
    </message>
    <message>
        <source>中字行距</source>
        <translation>Medium line spacing</translation>
    </message>
    <message>
        <source>以 UTF-8 输出</source>
        <translation>Write UTF-8</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>修改完成后的弹幕可以由&lt;br&gt;&lt;a href=&quot;%1&quot;&gt;Fetchlore&lt;/a&gt;&lt;br&gt;转换为本地可播放的字幕文件</source>
        <translation>Convert edited comments with&lt;br&gt;&lt;a href=&quot;%1&quot;&gt;Fetchlore&lt;/a&gt;&lt;br&gt;into local subtitle files</translation>
    </message>
    <message>
        <source>停止读取文件，保留原来打开的文件（Esc）</source>
        <translation>Stop reading the file and keep the file that was open (Esc)</translation>
    </message>
    <message>
        <source>共 %1 条 · 显示 %2 条 · 已勾选 %3 条</source>
        <translation>%1 in all · %2 shown · %3 ticked</translation>
    </message>
    <message>
        <source>内容不包含</source>
        <translation>Text Does Not Contain</translation>
    </message>
    <message>
        <source>内容包含</source>
        <translation>Text Contains</translation>
    </message>
    <message>
        <source>去掉行末半角空格</source>
        <translation>Trim half-width spaces at line ends</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>固定弹幕显示时间（秒）</source>
        <translation>Fixed comment duration (seconds)</translation>
    </message>
    <message>
        <source>大字号</source>
        <translation>Large font size</translation>
    </message>
    <message>
        <source>大字字距</source>
        <translation>Large letter spacing</translation>
    </message>
    <message>
        <source>大字行距</source>
        <translation>Large line spacing</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>字幕</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>字幕字号</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>字幕显示时间早于</source>
        <translation>Shown Earlier Than</translation>
    </message>
    <message>
        <source>字幕显示时间晚于</source>
        <translation>Shown Later Than</translation>
    </message>
    <message>
        <source>字幕显示模式为</source>
        <translation>Display Mode Is</translation>
    </message>
    <message>
        <source>字幕模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>字幕转换设置</source>
        <translation>Subtitle Conversion Settings</translation>
    </message>
    <message>
        <source>字幕颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>字幕颜色为</source>
        <translation>Colour Is</translation>
    </message>
    <message>
        <source>对数(&amp;G)</source>
        <translation>Lo&amp;garithmic</translation>
    </message>
    <message>
        <source>导出字幕</source>
        <translation>Export Subtitles</translation>
    </message>
    <message>
        <source>小字号</source>
        <translation>Small font size</translation>
    </message>
    <message>
        <source>小字字距</source>
        <translation>Small letter spacing</translation>
    </message>
    <message>
        <source>小字行距</source>
        <translation>Small line spacing</translation>
    </message>
    <message>
        <source>已导出字幕“%1”：放置 %2 条，没有空位而丢掉 %3 条，略去 %4 条</source>
        <translation>Exported the subtitles “%1”: %2 placed, %3 dropped for want of room, %4 skipped</translation>
    </message>
    <message>
        <source>平方根(&amp;Q)</source>
        <translation>S&amp;quare Root</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>无法保存配置文件“%1”：写入时出错，原有文件未被改动</source>
        <translation>Cannot save the configuration file “%1”: error while writing; the existing file was left unchanged</translation>
    </message>
    <message>
        <source>无法保存配置文件“%1”：建立文件夹“%2”时出错</source>
        <translation>Cannot save the configuration file “%1”: error while creating the folder “%2”</translation>
    </message>
    <message>
        <source>无法读取图片“%1”：不是能读的图片文件，改用深色背景</source>
        <translation>Cannot read the picture “%1”: it is not a readable picture file; a dark background is used instead</translation>
    </message>
    <message>
        <source>无法读取配置文件“%1”：不是 CurrentConfig.cfg 那样的 XML 配置文件（版本须为 1.41），改用默认设置</source>
        <translation>Cannot read the configuration file “%1”: it is not an XML configuration file like CurrentConfig.cfg (the version must be 1.41); the default settings are used instead</translation>
    </message>
    <message>
        <source>时间轴</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>时间轴刻度(&amp;S)</source>
        <translation>Timeline &amp;Scale</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>每段播放时间的弹幕数：全部与当前结果。左右键选择时段，Shift 加左右键选择范围，回车跳到该时段的第一条结果或把结果限定在范围内。</source>
        <translation>The number of comments in each stretch of play time: all and the current results. Left and Right select a stretch, Shift with Left and Right a range; Enter goes to the first result of the stretch or limits the results to the range.</translation>
    </message>
    <message>
        <source>滚动弹幕显示时间（秒）</source>
        <translation>Scrolling comment duration (seconds)</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>线性(&amp;L)</source>
        <translation>&amp;Linear</translation>
    </message>
    <message>
        <source>背景图…</source>
        <translation>Background…</translation>
    </message>
    <message>
        <source>视频宽度</source>
        <translation>Video width</translation>
    </message>
    <message>
        <source>视频高度</source>
        <translation>Video height</translation>
    </message>
    <message>
        <source>评论时间</source>
        <translation>Posted</translation>
    </message>
    <message>
        <source>请输入小数或整数，正数表示将字幕时间向后延迟，比如3秒表示原来在第N秒显示的字幕现在将在第N+3秒显示，相对地，负数表示提前</source>
        <translation>Seconds, whole or decimal: a positive number delays the comments (3: second N becomes N+3), a negative one brings them forward</translation>
    </message>
    <message>
        <source>请输入时间偏移量</source>
        <translation>Enter the Time Offset</translation>
    </message>
    <message>
        <source>请输入时间偏移量：</source>
        <translation>Time offset:</translation>
    </message>
    <message>
        <source>起始宽度比例</source>
        <translation>Starting width ratio</translation>
    </message>
    <message>
        <source>转换底部弹幕</source>
        <translation>Convert bottom comments</translation>
    </message>
    <message>
        <source>转换滚动弹幕</source>
        <translation>Convert scrolling comments</translation>
    </message>
    <message>
        <source>转换顶部弹幕</source>
        <translation>Convert top comments</translation>
    </message>
    <message>
        <source>选择背景图</source>
        <translation>Choose a Background Picture</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>预览时间</source>
        <translation>Preview time</translation>
    </message>
    <message>
        <source>预览时间（秒）</source>
        <translation>Preview time (seconds)</translation>
    </message>
    <message>
        <source>预览画面</source>
        <translation>Preview picture</translation>
    </message>
    <message>
        <source>&amp;About Siftwell...</source>
        <translation>&amp;About Siftwell...</translation>
    </message>
    <message>
        <source>&amp;Application Look</source>
        <translation>&amp;Application Look</translation>
    </message>
    <message>
        <source>&amp;Aqua Style</source>
        <translation>&amp;Aqua Style</translation>
    </message>
    <message>
        <source>&amp;Blue Style</source>
        <translation>&amp;Blue Style</translation>
    </message>
    <message>
        <source>&amp;Caption Bar</source>
        <translation>&amp;Caption Bar</translation>
    </message>
    <message>
        <source>&amp;Copy	Ctrl+C</source>
        <translation>&amp;Copy	Ctrl+C</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Follow System</source>
        <translation>&amp;Follow System</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;New	Ctrl+N</source>
        <translation>&amp;New	Ctrl+N</translation>
    </message>
    <message>
        <source>&amp;Open...	Ctrl+O</source>
        <translation>&amp;Open...	Ctrl+O</translation>
    </message>
    <message>
        <source>&amp;Paste	Ctrl+V</source>
        <translation>&amp;Paste	Ctrl+V</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>&amp;Save	Ctrl+S</source>
        <translation>&amp;Save	Ctrl+S</translation>
    </message>
    <message>
        <source>&amp;Silver Style</source>
        <translation>&amp;Silver Style</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>&amp;Timeline</source>
        <translation>&amp;Timeline</translation>
    </message>
    <message>
        <source>&amp;Toolbars and Docking Windows</source>
        <translation>&amp;Toolbars and Docking Windows</translation>
    </message>
    <message>
        <source>&amp;Tools</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Undo	Ctrl+Z</source>
        <translation>&amp;Undo	Ctrl+Z</translation>
    </message>
    <message>
        <source>合并重复弹幕(&amp;M)...</source>
        <translation>Merge &amp;Repeated Comments...</translation>
    </message>
    <message>
        <source>应用规则文件(&amp;L)...</source>
        <translation>App&amp;ly Rule File...</translation>
    </message>
    <message>
        <source>保存查询为规则文件(&amp;R)...</source>
        <translation>Save Query as &amp;Rule File...</translation>
    </message>
    <message>
        <source>Keep one of the comments repeated within a few seconds
Merge Repeated Comments</source>
        <translation>Keep one of the comments repeated within a few seconds
Merge Repeated Comments</translation>
    </message>
    <message>
        <source>Run the rules of a rule file as queries
Apply Rule File</source>
        <translation>Run the rules of a rule file as queries
Apply Rule File</translation>
    </message>
    <message>
        <source>Save the current query chain as a rule file
Save Query as Rules</source>
        <translation>Save the current query chain as a rule file
Save Query as Rules</translation>
    </message>
    <message>
        <source>不分大小写和全角半角（ｗ、Ｗ、W 都算 w）</source>
        <translation>Ignore case and full-width/half-width forms (ｗ, Ｗ and W all count as w)</translation>
    </message>
    <message>
        <source>合并重复弹幕</source>
        <translation>Merge Repeated Comments</translation>
    </message>
    <message>
        <source>相同内容的弹幕在这么多秒之内只留第一条；可以撤销。</source>
        <translation>Of comments with the same text within this many seconds only the first stays; Undo brings them back.</translation>
    </message>
    <message>
        <source>时间范围：</source>
        <translation>Window:</translation>
    </message>
    <message>
        <source>&amp;Tick</source>
        <translation>&amp;Tick</translation>
    </message>
    <message>
        <source>&amp;Untick</source>
        <translation>&amp;Untick</translation>
    </message>
    <message>
        <source>&amp;Filter on This Text</source>
        <translation>&amp;Filter on This Text</translation>
    </message>
    <message>
        <source>Tick the selected comments
Tick</source>
        <translation>Tick the selected comments
Tick</translation>
    </message>
    <message>
        <source>Untick the selected comments
Untick</source>
        <translation>Untick the selected comments
Untick</translation>
    </message>
    <message>
        <source>Show only the comments that contain the text of this one
Filter on This Text</source>
        <translation>Show only the comments that contain the text of this one
Filter on This Text</translation>
    </message>
    <message>
        <source>&amp;Redo	Ctrl+Y</source>
        <translation>&amp;Redo	Ctrl+Y</translation>
    </message>
    <message>
        <source>&amp;Find	Ctrl+F</source>
        <translation>&amp;Find	Ctrl+F</translation>
    </message>
    <message>
        <source>Sort &amp;By</source>
        <translation>Sort &amp;By</translation>
    </message>
    <message>
        <source>Type a query value
Find</source>
        <translation>Type a query value
Find</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Windows XP</source>
        <translation>&amp;Windows XP</translation>
    </message>
    <message>
        <source>B&amp;lack Style</source>
        <translation>B&amp;lack Style</translation>
    </message>
    <message>
        <source>CAP</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>Continue Query</source>
        <translation>Continue Query</translation>
    </message>
    <message>
        <source>Continue query in last results</source>
        <translation>Continue query in last results</translation>
    </message>
    <message>
        <source>Copy the selection and put it on the Clipboard
Copy</source>
        <translation>Copy the selection and put it on the Clipboard
Copy</translation>
    </message>
    <message>
        <source>Create a new document
New</source>
        <translation>Create a new document
New</translation>
    </message>
    <message>
        <source>Cu&amp;t	Ctrl+X</source>
        <translation>Cu&amp;t	Ctrl+X</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Customize...</translation>
    </message>
    <message>
        <source>Cut the selection and put it on the Clipboard
Cut</source>
        <translation>Cut the selection and put it on the Clipboard
Cut</translation>
    </message>
    <message>
        <source>Display items by using large icons.
Large Icons</source>
        <translation>Display items by using large icons.
Large Icons</translation>
    </message>
    <message>
        <source>Display items by using small icons.
Small Icons</source>
        <translation>Display items by using small icons.
Small Icons</translation>
    </message>
    <message>
        <source>Display program information, version number and copyright
About</source>
        <translation>Display program information, version number and copyright
About</translation>
    </message>
    <message>
        <source>Displays detailed information about each item in the window.
Details</source>
        <translation>Displays detailed information about each item in the window.
Details</translation>
    </message>
    <message>
        <source>Displays items in a list.
List</source>
        <translation>Displays items in a list.
List</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Edit the settings of the subtitle conversion
Conversion Settings</source>
        <translation>Edit the settings of the subtitle conversion
Conversion Settings</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Here is an informational message for the user.</source>
        <translation>Here is an informational message for the user.</translation>
    </message>
    <message>
        <source>Important</source>
        <translation>Important</translation>
    </message>
    <message>
        <source>Input query value</source>
        <translation>Input query value</translation>
    </message>
    <message>
        <source>Insert Clipboard contents
Paste</source>
        <translation>Insert Clipboard contents
Paste</translation>
    </message>
    <message>
        <source>NUM</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>New Query</source>
        <translation>New Query</translation>
    </message>
    <message>
        <source>Office &amp;XP</source>
        <translation>Office &amp;XP</translation>
    </message>
    <message>
        <source>Office 200&amp;3</source>
        <translation>Office 200&amp;3</translation>
    </message>
    <message>
        <source>Office 200&amp;7</source>
        <translation>Office 200&amp;7</translation>
    </message>
    <message>
        <source>Open an existing document
Open</source>
        <translation>Open an existing document
Open</translation>
    </message>
    <message>
        <source>Open this document</source>
        <translation>Open this document</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Query</translation>
    </message>
    <message>
        <source>Quit the application; prompts to save documents
Exit</source>
        <translation>Quit the application; prompts to save documents
Exit</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Redo the previously undone action
Redo</source>
        <translation>Redo the previously undone action
Redo</translation>
    </message>
    <message>
        <source>SCRL</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>Save the active document
Save</source>
        <translation>Save the active document
Save</translation>
    </message>
    <message>
        <source>Save the active document with a new name
Save As</source>
        <translation>Save the active document with a new name
Save As</translation>
    </message>
    <message>
        <source>Select Query Condition</source>
        <translation>Select Query Condition</translation>
    </message>
    <message>
        <source>Select query condition</source>
        <translation>Select query condition</translation>
    </message>
    <message>
        <source>Select/DeSelect</source>
        <translation>Select/DeSelect</translation>
    </message>
    <message>
        <source>Select/Deselect</source>
        <translation>Select/Deselect</translation>
    </message>
    <message>
        <source>Shift Subs in time</source>
        <translation>Shift Subs in time</translation>
    </message>
    <message>
        <source>ShiftSubs</source>
        <translation>ShiftSubs</translation>
    </message>
    <message>
        <source>Show Siftwell in Chinese from the next start
中文</source>
        <translation>Show Siftwell in Chinese from the next start
中文</translation>
    </message>
    <message>
        <source>Show Siftwell in English from the next start
English</source>
        <translation>Show Siftwell in English from the next start
English</translation>
    </message>
    <message>
        <source>Show Siftwell in the language of the system from the next start
Follow System</source>
        <translation>Show Siftwell in the language of the system from the next start
Follow System</translation>
    </message>
    <message>
        <source>Show or hide the caption bar
Toggle Caption Bar</source>
        <translation>Show or hide the caption bar
Toggle Caption Bar</translation>
    </message>
    <message>
        <source>Show or hide the status bar
Toggle Status Bar</source>
        <translation>Show or hide the status bar
Toggle Status Bar</translation>
    </message>
    <message>
        <source>Show or hide the subtitle preview
Preview</source>
        <translation>Show or hide the subtitle preview
Preview</translation>
    </message>
    <message>
        <source>Show or hide the timeline
Toggle Timeline</source>
        <translation>Show or hide the timeline
Toggle Timeline</translation>
    </message>
    <message>
        <source>Siftwell</source>
        <translation>Siftwell</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Switch back to the previous window pane
Previous Pane</source>
        <translation>Switch back to the previous window pane
Previous Pane</translation>
    </message>
    <message>
        <source>Switch to the next window pane
Next Pane</source>
        <translation>Switch to the next window pane
Next Pane</translation>
    </message>
    <message>
        <source>This is a caption bar where a message can be presented to the user.</source>
        <translation>This is a caption bar where a message can be presented to the user.</translation>
    </message>
    <message>
        <source>Undo the last action
Undo</source>
        <translation>Undo the last action
Undo</translation>
    </message>
    <message>
        <source>View All Subs</source>
        <translation>View All Subs</translation>
    </message>
    <message>
        <source>Visual Studio.NET 200&amp;5</source>
        <translation>Visual Studio.NET 200&amp;5</translation>
    </message>
    <message>
        <source>Windows &amp;2000</source>
        <translation>Windows &amp;2000</translation>
    </message>
    <message>
        <source>Write the ticked comments as an ASS subtitle file
Export Subtitles</source>
        <translation>Write the ticked comments as an ASS subtitle file
Export Subtitles</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>字幕转换设置(&amp;C)...</source>
        <translation>&amp;Conversion Settings...</translation>
    </message>
    <message>
        <source>导出字幕(&amp;E)...</source>
        <translation>&amp;Export Subtitles...</translation>
    </message>
    <message>
        <source>Siftwell

Siftwell
Siftwell Files (*.xml)
.xml
Siftwell.Document
Siftwell.Document</source>
        <translation>Siftwell

Siftwell
Siftwell Files (*.xml)
.xml
Siftwell.Document
Siftwell.Document</translation>
    </message>
    <message>
        <source>匹配正则</source>
        <translation>Matches Regular Expression</translation>
    </message>
    <message>
        <source>不匹配正则</source>
        <translation>Does Not Match Regular Expression</translation>
    </message>
    <message>
        <source>字数多于</source>
        <translation>Longer Than (Characters)</translation>
    </message>
    <message>
        <source>没有符合条件的弹幕</source>
        <translation>No comment matches the conditions</translation>
    </message>
    <message>
        <source>Sort By</source>
        <translation>Sort By</translation>
    </message>
    <message>
        <source>&amp;Sort By</source>
        <translation>&amp;Sort By</translation>
    </message>
    <message>
        <source>Tick</source>
        <translation>Tick</translation>
    </message>
    <message>
        <source>Untick</source>
        <translation>Untick</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Filter on This Text</source>
        <translation>Filter on This Text</translation>
    </message>
    <message>
        <source>配置文件“%1”中的值超出范围，改用默认值：%2</source>
        <translation>Values out of range in the settings file “%1”, the defaults are used instead: %2</translation>
    </message>
    <message>
        <source>无法保存设置文件“%1”</source>
        <translation>Cannot save the settings file “%1”</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Sizes</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>间距</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>范围：%1</source>
        <translation>Range: %1</translation>
    </message>
    <message>
        <source>用视频的尺寸（%1x%2）</source>
        <translation>Use the video’s size (%1x%2)</translation>
    </message>
    <message>
        <source>按宽度取 16:9 的高度</source>
        <translation>16:9 Height for the Width</translation>
    </message>
    <message>
        <source>恢复默认值</source>
        <translation>Restore Defaults</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>与视频一起播放(&amp;P)…</source>
        <translation>&amp;Play with Video…</translation>
    </message>
    <message>
        <source>播放器跟随选中的弹幕(&amp;F)</source>
        <translation>Player &amp;Follows the Selected Comment</translation>
    </message>
    <message>
        <source>Play a video in mpv with the ticked comments as its subtitles
Play with Video</source>
        <translation>Play a video in mpv with the ticked comments as its subtitles
Play with Video</translation>
    </message>
    <message>
        <source>Seek the player to the comment of the selected row
Player Follows Selection</source>
        <translation>Seek the player to the comment of the selected row
Player Follows Selection</translation>
    </message>
    <message>
        <source>找不到播放器 mpv，无法与视频一起播放。请先安装它，例如在 Debian 和 Ubuntu 上：sudo apt install mpv</source>
        <translation>The player mpv is not installed, so the video cannot be played. Install it first, for example on Debian and Ubuntu: sudo apt install mpv</translation>
    </message>
    <message>
        <source>Videos (%1)</source>
        <translation>Videos (%1)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>All Files (*)</translation>
    </message>
    <message>
        <source>无法启动播放器 mpv：%1</source>
        <translation>Cannot start the player mpv: %1</translation>
    </message>
    <message>
        <source>弹幕</source>
        <translation>Comments</translation>
    </message>
    <message>
        <source>保存显示的弹幕为(&amp;W)...</source>
        <translation>Save Sho&amp;wn Comments As...</translation>
    </message>
    <message>
        <source>Save exactly the comments shown, ticked or not, under a new name
Save Shown As</source>
        <translation>Save exactly the comments shown, ticked or not, under a new name
Save Shown As</translation>
    </message>
    <message>
        <source>只保留显示的弹幕(&amp;K)</source>
        <translation>&amp;Keep Only the Shown Comments</translation>
    </message>
    <message>
        <source>Tick the comments shown and untick all others
Keep Only the Shown Comments</source>
        <translation>Tick the comments shown and untick all others
Keep Only the Shown Comments</translation>
    </message>
    <message>
        <source>停在 0 秒</source>
        <translation>Stop at 0 s</translation>
    </message>
    <message>
        <source>保留负数</source>
        <translation>Keep Negative</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>下次再说</source>
        <translation>Not Now</translation>
    </message>
    <message>
        <source>Siftwell 上次在 %1 被结束时，有未保存的修改：
%2（%3 条弹幕，其中 %4 条未勾选）

要恢复这些修改吗？</source>
        <translation>When Siftwell was ended at %1, it had unsaved changes:
%2 (%3 comments, %4 of them unticked)

Restore these changes?</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>恢复未保存的修改</source>
        <translation>Restore Unsaved Changes</translation>
    </message>
    <message>
        <source>无法恢复“%1”里保存的修改：文件不完整或读不出来。</source>
        <translation>Cannot restore the changes kept in “%1”: the files are incomplete or cannot be read.</translation>
    </message>
    <message>
        <source>siftwell: 无法把未保存的修改写到“%1”</source>
        <translation>siftwell: cannot write the unsaved changes to “%1”</translation>
    </message>
    <message>
        <source>siftwell: 未保存的修改已存到“%1”，下次启动时可以恢复</source>
        <translation>siftwell: the unsaved changes were kept in “%1”; the next start offers to restore them</translation>
    </message>
</context>
</TS>
